// The converter page: reads the fields as tintora-convert reads its values and shows what it
// shows, every number from the package's WebAssembly (tintora.js); the page computes nothing.
import * as tintora from "./tintora.js";

const element = (id) => document.getElementById(id);

// A colour's system and three fields, as the page has two of them.
class ColourInput {
    constructor(select, prefix, labelPrefix, rangePrefix) {
        this.select = element(select);
        this.fields = [0, 1, 2].map((i) => element(`${prefix}${i}`));
        this.labels = [0, 1, 2].map((i) => element(`${labelPrefix}${i}`));
        this.ranges = [0, 1, 2].map((i) => element(`${rangePrefix}${i}`));
        for (const system of tintora.systems) {
            this.select.add(new Option(system.name, String(system.number)));
        }
    }

    get system() {
        return tintora.system(Number(this.select.value));
    }

    // The value names and range texts of the system chosen.
    label() {
        const system = this.system;
        system.valueNames.forEach((name, i) => {
            this.labels[i].textContent = name;
            this.ranges[i].textContent = system.ranges[i];
        });
    }

    // The colour as the tool reads it: three values; or a hex colour (the tool's HEX source, an
    // RGB colour) in the first field, written with its "#" or alone and no number.
    read() {
        const texts = this.fields.map((field) => field.value);
        if (texts[0].startsWith("#")) {
            return tintora.readColour([texts[0]], this.system);
        }
        const reading = tintora.readColour(texts, this.system);
        if (!reading.ok && reading.fault === "not a number" && reading.value === 0 &&
            texts[1] === "" && texts[2] === "") {
            const hex = tintora.readColour([texts[0]], this.system);
            return hex.ok ? hex : reading;
        }
        return reading;
    }

    enable() {
        this.select.disabled = false;
        this.fields.forEach((field) => (field.disabled = false));
    }
}

function show(id, text) {
    element(id).textContent = text;
}

function showProblem(prefix, reading) {
    element(`${prefix}problem`).hidden = false;
    element(`${prefix}problem-title`).hidden = reading.fault !== "out of range";
    show(`${prefix}problem-text`, reading.message);
}

const colour = new ColourInput("source", "value-", "label-", "range-");
const second = new ColourInput("second-system", "second-", "second-label-", "second-range-");
const target = element("target");
for (const system of tintora.systems) {
    target.add(new Option(system.name, String(system.number)));
}
target.value = String(tintora.system("L*a*b*").number);

function showResult(reading) {
    const to = tintora.system(Number(target.value));
    const c = tintora.conversion(reading.values, reading.system, to);
    show("original-name", reading.system.name);
    show("target-name", to.name);
    for (let i = 0; i < 3; ++i) {
        show(`original-label-${i}`, reading.system.valueNames[i]);
        show(`original-${i}`, tintora.formatValue(reading.values[i], reading.system.decimals[i]));
        show(`target-label-${i}`, to.valueNames[i]);
        show(`target-${i}`, tintora.formatValue(c.target[i], to.decimals[i]));
    }
    element("uv-u").hidden = c.uvPrime === null;
    element("uv-v").hidden = c.uvPrime === null;
    if (c.uvPrime !== null) {
        const uv = tintora.formatValues(c.uvPrime, 2);
        show("uv-0", uv[0]);
        show("uv-1", uv[1]);
    }
    element("swatch-white").style.backgroundColor = c.hex;
    element("swatch-black").style.backgroundColor = c.hex;
    show("hex", c.hex);
    show("wavelength", tintora.formatValue(c.dominantWavelength, 1));
    show("purity", tintora.formatValue(c.purity, 4));
    show("fitted", c.fitted ? "yes" : "no");

    const diagram = element("diagram");
    diagram.innerHTML = tintora.diagram(reading.values, reading.system);
    const wavelength = element("wavelength").textContent;
    diagram.setAttribute(
        "aria-label",
        Number.isNaN(c.dominantWavelength)
            ? `The CIE 1931 chromaticity diagram: ${c.hex} has no dominant wavelength`
            : `The CIE 1931 chromaticity diagram: the line from the white through ${c.hex} meets the spectral locus at ${wavelength.replace("-", "")} nm`,
    );
}

function update() {
    const reading = colour.read();
    element("problem").hidden = true;
    element("answer").hidden = !reading.ok;
    if (reading.ok) {
        showResult(reading);
    } else {
        showProblem("", reading);
        element("diagram").replaceChildren();
        element("diagram").setAttribute("aria-label", "The CIE 1931 chromaticity diagram: no colour");
    }
    updateDifference(reading);
}

function updateDifference(first) {
    const other = second.read();
    element("difference-problem").hidden = true;
    element("differences").hidden = !(first.ok && other.ok);
    if (!other.ok) {
        showProblem("difference-", { ...other, message: `colour 2: ${other.message}` });
    }
    if (!(first.ok && other.ok)) {
        return;
    }
    const lab = tintora.system("L*a*b*");
    const a = tintora.convert(first.values, first.system, lab);
    const b = tintora.convert(other.values, other.system, lab);
    for (const method of ["CIE76", "CIE94", "CIEDE2000"]) {
        show(method.toLowerCase(), tintora.formatValue(tintora.deltaE(a, b, method)[0], 4));
    }
}

colour.label();
second.label();
colour.select.addEventListener("change", () => {
    colour.label();
    update();
});
target.addEventListener("change", update);
second.select.addEventListener("change", () => {
    second.label();
    update();
});
for (const field of [...colour.fields, ...second.fields]) {
    field.addEventListener("input", update);
}
document.querySelectorAll("form").forEach((form) =>
    form.addEventListener("submit", (event) => event.preventDefault()),
);

colour.enable();
second.enable();
target.disabled = false;
element("loading").remove();
update();
document.documentElement.dataset.ready = "true";
performance.mark("tintora-ready");
