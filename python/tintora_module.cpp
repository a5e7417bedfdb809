// tintora._tintora: the Tintora library for Python, over numpy arrays. tintora/__init__.py
// gives these names to the package; tintora/__init__.pyi describes them for editors.
#include <tintora/tintora.hpp>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace py = pybind11;

namespace tintora::python {
namespace {

// Any array-like of numbers as a C-ordered float64 array: the array itself where it is one
// already, a converted copy otherwise (other types, Fortran order, views with strides).
using Doubles = py::array_t<double, py::array::c_style | py::array::forcecast>;

// From this many colours on, threads=None means a thread for each processor.
constexpr std::size_t threaded_from = 100'000;
// The colours a thread converts at once, its buffers in the processor's cache.
constexpr std::size_t chunk = 1024;

// Python's repr of any object as a std::string, so that error messages show a value the way Python
// writes it, a str with its quotes for example.
std::string text_of(const py::handle& value)
{
    return py::repr(value).cast<std::string>();
}

// An array's shape as Python writes it, "(3, 2)".
std::string shape_text(const py::array& array)
{
    // Built element by element and then repr'd, so a one-axis shape of 3 shows as "(3,)", Python's
    // form of a one-element tuple.
    py::tuple shape(array.ndim());
    for (py::ssize_t i = 0; i < array.ndim(); ++i) {
        shape[static_cast<std::size_t>(i)] = array.shape(i);
    }
    return text_of(shape);
}

// Accepts a tintora.System, or a str resolved through system_from_name. An unknown name gives
// ValueError with the accepted spellings; anything else, an int included, gives TypeError naming
// its type. `argument` is the parameter name put before each message.
System system_of(const py::handle& value, const char* argument)
{
    if (py::isinstance<System>(value)) {
        return value.cast<System>();
    }
    if (py::isinstance<py::str>(value)) {
        if (const std::optional<System> system = system_from_name(value.cast<std::string>())) {
            return *system;
        }
        throw py::value_error(std::string(argument) + ": unknown colour system " + text_of(value) +
                              " (RGB, CMY, XYZ, Yxy, L*a*b* or Lab, L*u*v* or Luv, HSV, "
                              "LCh(ab) or LCh, LCh(uv), or 1 to 9)");
    }
    throw py::type_error(std::string(argument) +
                         ": a colour system is a name or a tintora.System, "
                         "not " +
                         text_of(py::type::of(value)));
}

// The colours of `values`: an array whose last axis has length 3.
Doubles colours_of(const py::handle& values, const char* argument)
{
    // ensure returns a null array and leaves a Python error set when the conversion fails;
    // clearing that error lets the ValueError below be the only one raised.
    Doubles colours = Doubles::ensure(values);
    if (!colours) {
        PyErr_Clear();
        throw py::value_error(std::string(argument) +
                              ": not an array of numbers: " + text_of(values));
    }
    // Checked before the last axis is read, because with ndim 0 the index ndim - 1 would be -1.
    if (colours.ndim() == 0) {
        throw py::value_error(std::string(argument) +
                              ": a single number, where the last axis must hold a colour's "
                              "three values");
    }
    // For example an array of shape (4, 2) is rejected with "the shape is (4, 2)".
    if (colours.shape(colours.ndim() - 1) != 3) {
        throw py::value_error(std::string(argument) +
                              ": the last axis must have length 3 (a "
                              "colour's three values); the shape is " +
                              shape_text(colours));
    }
    return colours;
}

// An array of one value per colour, as numpy gives such results: a scalar of its type where the
// colours were one colour.
py::object per_colour(py::array result)
{
    // Indexing a 0-d array with an empty tuple gives a numpy scalar, such as numpy.float64 or
    // numpy.bool_, as numpy's own functions return for a single input.
    if (result.ndim() == 0) {
        return result.attr("__getitem__")(py::tuple());
    }
    return result;
}

// The shape of the colours without their last axis.
std::vector<py::ssize_t> batch_shape(const py::array& colours)
{
    // For example colours of shape (4, 5, 3) give (4, 5); a single colour of shape (3,) gives (),
    // a 0-d result that per_colour turns into a scalar.
    return {colours.shape(), colours.shape() + colours.ndim() - 1};
}

// With None: 1 below threaded_from colours, otherwise hardware_concurrency, which may report 0,
// hence the max with 1. A given count must be an int of at least 1 and is capped at 1024. A bool
// is rejected even though Python's bool is a subclass of int.
unsigned thread_count(const py::handle& threads, std::size_t colours)
{
    if (threads.is_none()) {
        return colours >= threaded_from ? std::max(1U, std::thread::hardware_concurrency()) : 1U;
    }
    if (!py::isinstance<py::int_>(threads) || py::isinstance<py::bool_>(threads)) {
        throw py::type_error("threads: a number of threads or None, not " +
                             text_of(py::type::of(threads)));
    }
    const long long count = threads.cast<long long>();
    if (count < 1) {
        throw py::value_error("threads: at least 1, not " + std::to_string(count));
    }
    return static_cast<unsigned>(std::min<long long>(count, 1024));
}

// Runs work(begin, end) over [0, count) in chunks, on `threads` threads (this one among them)
// that take contiguous parts, with the GIL released: nothing in `work` may touch Python.
template <class Work> void run_released(std::size_t count, unsigned threads, const Work& work)
{
    // Steps through a contiguous range so that no call of work gets more than `chunk` colours, the
    // size of the stack buffers the callers' lambdas use.
    const auto part = [&](std::size_t begin, std::size_t end) {
        for (std::size_t at = begin; at < end; at += chunk) {
            work(at, std::min(end, at + chunk));
        }
    };
    // helpers is declared after this guard, so the jthreads are destroyed, and thereby joined,
    // before the GIL is taken back.
    const py::gil_scoped_release release;
    // Never more parts than there are whole chunks: 5000 colours on 8 threads give 5000 / 1024 = 4
    // parts. Fewer than 1024 colours, 0 included, give one part on this thread, and part(0, 0)
    // does nothing. The clamp needs threads >= 1, which thread_count ensures.
    const std::size_t parts = std::clamp<std::size_t>(count / chunk, 1, threads);
    std::vector<std::jthread> helpers;
    helpers.reserve(parts - 1);
    for (std::size_t p = 1; p < parts; ++p) {
        // Part p covers [count * p / parts, count * (p + 1) / parts); with 5000 and 4 parts the
        // helpers take 1250 to 2500, 2500 to 3750 and 3750 to 5000, while this thread takes 0 to
        // 1250.
        helpers.emplace_back(part, count * p / parts, count * (p + 1) / parts);
    }
    part(0, count / parts);
}

using Colour = std::array<double, 3>;

// Colours [begin, end) of a C-ordered array of them, copied out.
void load(const double* data, std::size_t begin, std::size_t end, Colour* out)
{
    // One memcpy for the whole range works because each Colour is three doubles side by side, as
    // each colour is in the C-ordered float64 input.
    std::memcpy(out, data + 3 * begin, (end - begin) * sizeof(Colour));
}

// The result has the input's full shape, the last axis of 3 included. Each chunk is copied into a
// stack buffer, converted with convert_many, and copied back at the same offset, 3 * begin
// doubles. The arrays are made before the GIL is released, and the lambda uses only raw pointers
// and the two systems.
py::array convert(const py::handle& values, const py::handle& source, const py::handle& target,
                  const py::handle& threads)
{
    const System from = system_of(source, "source");
    const System to = system_of(target, "target");
    const Doubles colours = colours_of(values, "values");
    py::array_t<double> result(
        std::vector<py::ssize_t>(colours.shape(), colours.shape() + colours.ndim()));
    const std::size_t count = static_cast<std::size_t>(colours.size()) / 3;
    const double* in = colours.data();
    double* out = result.mutable_data();
    run_released(count, thread_count(threads, count), [&](std::size_t begin, std::size_t end) {
        std::array<Colour, chunk> given;
        std::array<Colour, chunk> converted;
        const std::size_t n = end - begin;
        load(in, begin, end, given.data());
        convert_many(from, to, std::span(given).first(n), std::span(converted).first(n));
        std::memcpy(out + 3 * begin, converted.data(), n * sizeof(Colour));
    });
    return result;
}

// Runs on the calling thread with the GIL held and takes no threads argument. It gives one bool
// per colour, a numpy.bool_ for a single colour.
py::object in_range_of(const py::handle& values, const py::handle& system)
{
    const System s = system_of(system, "system");
    const Doubles colours = colours_of(values, "values");
    py::array_t<bool> result(batch_shape(colours));
    const std::size_t count = static_cast<std::size_t>(colours.size()) / 3;
    const double* in = colours.data();
    bool* out = result.mutable_data();
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = in_range(s, {in[3 * i], in[3 * i + 1], in[3 * i + 2]});
    }
    return per_colour(result);
}

// The colours of two arrays that numpy broadcasts against each other, each as a C-ordered
// array of the broadcast shape.
std::pair<Doubles, Doubles> broadcast(const py::handle& a, const py::handle& b)
{
    // Both inputs are validated first, so an error names a or b. Equal shapes are returned
    // unchanged; otherwise numpy.broadcast_arrays gives read-only views of the common shape. For a
    // of (4, 3) and b of (3,), b's one colour is repeated four times.
    Doubles first = colours_of(a, "a");
    Doubles second = colours_of(b, "b");
    const auto shape_of = [](const py::array& x) {
        return std::vector<py::ssize_t>(x.shape(), x.shape() + x.ndim());
    };
    if (shape_of(first) == shape_of(second)) {
        return {first, second};
    }
    py::tuple both;
    try {
        both = py::module_::import("numpy").attr("broadcast_arrays")(first, second);
    } catch (const py::error_already_set& e) {
        // Only numpy's ValueError for shapes that cannot be broadcast becomes the message below;
        // any other error passes through as it is.
        if (!e.matches(PyExc_ValueError)) {
            throw;
        }
        throw py::value_error("a and b: shapes " + shape_text(first) + " and " +
                              shape_text(second) + " do not broadcast");
    }
    // The broadcast views have zero strides where they repeat, so ensure converts them into
    // C-ordered copies that can be read with plain pointer arithmetic.
    return {Doubles::ensure(both[0]), Doubles::ensure(both[1])};
}

// The method is resolved before the arrays are read, so an unknown name fails without any
// conversion. Each supported name selects one of three functions of the same signature.
py::object delta_e(const py::handle& a, const py::handle& b, const std::string& method,
                   const py::handle& threads)
{
    using Differences =
        void (*)(std::span<const Lab>, std::span<const Lab>, std::span<double>, unsigned);
    Differences difference = nullptr;
    if (method == "cie76") {
        difference = &delta_e_76;
    } else if (method == "cie94") {
        difference = &delta_e_94;
    } else if (method == "ciede2000") {
        difference = &delta_e_2000;
    } else {
        throw py::value_error("method: " + text_of(py::str(method)) +
                              " is none of 'cie76', 'cie94' and 'ciede2000'");
    }
    const auto [first, second] = broadcast(a, b);
    py::array_t<double> result(batch_shape(first));
    // After broadcast both arrays have the same shape, so the count taken from first holds for
    // second as well.
    const std::size_t count = static_cast<std::size_t>(first.size()) / 3;
    const double* in_first = first.data();
    const double* in_second = second.data();
    double* out = result.mutable_data();
    run_released(count, thread_count(threads, count), [&](std::size_t begin, std::size_t end) {
        std::array<Lab, chunk> p;
        std::array<Lab, chunk> q;
        const std::size_t n = end - begin;
        std::memcpy(p.data(), in_first + 3 * begin, n * sizeof(Lab));
        std::memcpy(q.data(), in_second + 3 * begin, n * sizeof(Lab));
        // The results go straight into the output at index begin, one double per colour pair,
        // without a buffer of their own.
        difference(std::span(p).first(n), std::span(q).first(n), {out + begin, n}, 1);
    });
    return per_colour(result);
}

// Every colour through the whole conversion, for what only it gives: its dominant wavelength,
// purity and sample colour.
template <class Each>
void each_conversion(const Doubles& colours, System system, const py::handle& threads,
                     const Each& each)
{
    // Each colour is run through tintora::convert from its system to the same system, and `each`
    // receives its index and the Conversion. `each` runs on worker threads without the GIL, so it
    // may only write to element i of arrays made beforehand; the parts the threads take are
    // disjoint.
    const std::size_t count = static_cast<std::size_t>(colours.size()) / 3;
    const double* in = colours.data();
    run_released(count, thread_count(threads, count), [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            each(i, tintora::convert(system, system, {in[3 * i], in[3 * i + 1], in[3 * i + 2]}));
        }
    });
}

py::tuple dominant_wavelength_of(const py::handle& values, const py::handle& system,
                                 const py::handle& threads)
{
    const System s = system_of(system, "system");
    const Doubles colours = colours_of(values, "values");
    // Two arrays of the batch shape, one for the dominant wavelength and one for the purity,
    // filled together in one pass.
    py::array_t<double> nanometres(batch_shape(colours));
    py::array_t<double> purity(batch_shape(colours));
    double* w = nanometres.mutable_data();
    double* p = purity.mutable_data();
    each_conversion(colours, s, threads, [&](std::size_t i, const Conversion& c) {
        w[i] = c.dominant_wavelength;
        p[i] = c.purity;
    });
    // A single colour gives a tuple of two numpy scalars, several colours a tuple of two arrays.
    return py::make_tuple(per_colour(nanometres), per_colour(purity));
}

// The result has the input's shape as uint8, three bytes per colour at 3 * i. No per_colour here,
// so a single colour gives an array of shape (3,).
py::array sample(const py::handle& values, const py::handle& system, const py::handle& threads)
{
    const System s = system_of(system, "system");
    const Doubles colours = colours_of(values, "values");
    py::array_t<std::uint8_t> result(
        std::vector<py::ssize_t>(colours.shape(), colours.shape() + colours.ndim()));
    std::uint8_t* out = result.mutable_data();
    each_conversion(colours, s, threads, [&](std::size_t i, const Conversion& c) {
        std::copy(c.sample.begin(), c.sample.end(), out + 3 * i);
    });
    return result;
}

py::object hex(const py::handle& values, const py::handle& system, const py::handle& threads)
{
    const System s = system_of(system, "system");
    const Doubles colours = colours_of(values, "values");
    // numpy's "<U7": seven UCS-4 code units a text.
    py::array result(py::dtype("<U7"), batch_shape(colours));
    // Each element of the "<U7" array is 7 uint32 values, so colour i's text starts at 7 * i, and
    // std::copy widens each char to one code unit.
    auto* out = static_cast<std::uint32_t*>(result.mutable_data());
    each_conversion(colours, s, threads, [&](std::size_t i, const Conversion& c) {
        std::copy(c.hex.begin(), c.hex.end(), out + 7 * i);
    });
    // For a single colour item() gives the one text, returned as a Python str instead of a 0-d
    // array.
    return result.ndim() == 0 ? py::str(result.attr("item")()) : py::object(std::move(result));
}

// A single str gives a uint8 array of shape (3,). Anything else goes through numpy.asarray with
// dtype object, so each element keeps its Python object, and an axis of 3 is appended: a list of
// two texts gives shape (2, 3). The flat iterator walks the elements in C order, matching the
// layout of out.
py::array parse_hex_of(const py::handle& texts)
{
    // Rejects a non-str element with TypeError and a text that parse_hex refuses with ValueError;
    // the first bad element raises, and the elements before it are not returned.
    const auto bytes_of = [](const py::handle& text) {
        if (!py::isinstance<py::str>(text)) {
            throw py::type_error("texts: a hex colour is a str, not " +
                                 text_of(py::type::of(text)));
        }
        const std::optional<std::array<std::uint8_t, 3>> rgb = parse_hex(text.cast<std::string>());
        if (!rgb) {
            throw py::value_error("texts: not a hex colour (#rrggbb, rrggbb, #rgb or rgb): " +
                                  text_of(text));
        }
        return *rgb;
    };
    if (py::isinstance<py::str>(texts)) {
        py::array_t<std::uint8_t> result(3);
        const std::array<std::uint8_t, 3> rgb = bytes_of(texts);
        std::copy(rgb.begin(), rgb.end(), result.mutable_data());
        return result;
    }
    const py::array all = py::module_::import("numpy").attr("asarray")(texts, "object");
    std::vector<py::ssize_t> shape(all.shape(), all.shape() + all.ndim());
    shape.push_back(3);
    py::array_t<std::uint8_t> result(shape);
    std::uint8_t* out = result.mutable_data();
    std::size_t i = 0;
    for (const py::handle text : all.attr("flat")) {
        const std::array<std::uint8_t, 3> rgb = bytes_of(text);
        std::copy(rgb.begin(), rgb.end(), out + 3 * i++);
    }
    return result;
}

}  // namespace
}  // namespace tintora::python

// Registers the System enum under Python names, and the module functions with their parameter
// names. threads is keyword-only and defaults to None wherever it appears, and the method of
// delta_e defaults to "ciede2000".
PYBIND11_MODULE(_tintora, m)
{
    using namespace tintora;
    using namespace tintora::python;
    m.doc() = "The extension under the package tintora, whose functions call these.";
    // The extension's __version__ is the library's own version text.
    m.attr("__version__") = std::string(library_version());

    py::enum_<System>(m, "System",
                      "The colour systems, numbered as tintora-convert numbers them; where a "
                      "system is asked for, its name in any spelling tintora-convert accepts "
                      "serves as well (\"Lab\", \"L*a*b*\", \"5\").")
        .value("RGB", System::rgb, "encoded sRGB, 0 to 255")
        .value("CMY", System::cmy, "255 minus RGB")
        .value("XYZ", System::xyz, "CIE XYZ, the white's Y at 100")
        .value("YXY", System::yxy, "Y 0 to 100, then x and y each times 100")
        .value("LAB", System::lab, "CIE 1976 L*a*b*, relative to D65")
        .value("LUV", System::luv, "CIE 1976 L*u*v*, relative to D65")
        .value("HSV", System::hsv, "hue in degrees, saturation and value in percent")
        .value("LCH_AB", System::lch_ab, "the polar form of L*a*b*: L*, chroma, hue in degrees")
        .value("LCH_UV", System::lch_uv, "the polar form of L*u*v*");

    m.def("convert", &tintora::python::convert, py::arg("values"), py::arg("source"),
          py::arg("target"), py::kw_only(), py::arg("threads") = py::none(),
          "See the function of the same name in tintora.");
    m.def("in_range", &tintora::python::in_range_of, py::arg("values"), py::arg("system"),
          "See the function of the same name in tintora.");
    m.def("delta_e", &tintora::python::delta_e, py::arg("a"), py::arg("b"),
          py::arg("method") = "ciede2000", py::kw_only(), py::arg("threads") = py::none(),
          "See the function of the same name in tintora.");
    m.def("dominant_wavelength", &tintora::python::dominant_wavelength_of, py::arg("values"),
          py::arg("system"), py::kw_only(), py::arg("threads") = py::none(),
          "See the function of the same name in tintora.");
    m.def("sample", &tintora::python::sample, py::arg("values"), py::arg("system"), py::kw_only(),
          py::arg("threads") = py::none(), "See the function of the same name in tintora.");
    m.def("hex", &tintora::python::hex, py::arg("values"), py::arg("system"), py::kw_only(),
          py::arg("threads") = py::none(), "See the function of the same name in tintora.");
    m.def("parse_hex", &tintora::python::parse_hex_of, py::arg("texts"),
          "See the function of the same name in tintora.");
}
