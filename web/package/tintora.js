// Tintora's exact colour conversions, the C++ library's own code compiled to WebAssembly: the
// same numbers as tintora-convert and the library, bit for bit. The module loads its WebAssembly
// itself before it is imported, so every call is ready at once:
//
//     import * as tintora from "tintora";
//     const lab = tintora.convert(new Float64Array([255, 128, 0]), "RGB", "Lab");
//     tintora.formatValue(lab[1], 2);  // "42.82"
//
// Colours are given and returned interleaved, three numbers each (a Float64Array, or any array
// of numbers), in the units of their system (README.md). A wrong argument throws a TypeError (a
// wrong kind of value) or a RangeError (a value out of place), whose message names the call and
// the argument. Nothing is kept from one call to the next: each call takes the WebAssembly's
// memory it needs and gives it back, and a module loaded twice is two modules that never meet.

const wasm = await instantiate();

// What the WebAssembly imports: it keeps to its own memory, so only what its C library would
// ask of a system is here, and it never asks.
function refused(name) {
    return () => {
        throw new Error(`tintora: the WebAssembly called ${name}, which this module does not offer`);
    };
}

async function wasmBytes(url) {
    if (url.protocol === "file:") {
        const { readFile } = await import("node:fs/promises");
        return readFile(url);
    }
    const response = await fetch(url);
    if (!response.ok) {
        throw new Error(`tintora: cannot load ${url}: ${response.status} ${response.statusText}`);
    }
    return response.arrayBuffer();
}

async function instantiate() {
    const bytes = await wasmBytes(new URL("./tintora.wasm", import.meta.url));
    const module = await WebAssembly.compile(bytes);
    const imports = {};
    for (const { module: from, name, kind } of WebAssembly.Module.imports(module)) {
        if (kind === "function") {
            (imports[from] ??= {})[name] = name === "emscripten_notify_memory_growth"
                ? () => {}
                : refused(`${from}.${name}`);
        }
    }
    const instance = await WebAssembly.instantiate(module, imports);
    instance.exports._initialize?.();
    return instance.exports;
}

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// Memory of the WebAssembly for `bytes` bytes, given back by free().
function allocate(call, argument, bytes) {
    const pointer = wasm.tintora_alloc(Math.max(bytes, 1));
    if (pointer === 0) {
        throw new RangeError(`tintora.${call}: not enough memory for ${argument}`);
    }
    return pointer;
}

function free(...pointers) {
    for (const pointer of pointers) {
        wasm.tintora_free(pointer);
    }
}

// A text the WebAssembly made: a 32-bit length, then the bytes; read and given back.
function takeText(pointer) {
    if (pointer === 0) {
        throw new RangeError("tintora: not enough memory for the text");
    }
    const length = new DataView(wasm.memory.buffer).getUint32(pointer, true);
    const text = decoder.decode(new Uint8Array(wasm.memory.buffer, pointer + 4, length));
    free(pointer);
    return text;
}

// A text in the WebAssembly's memory as UTF-8: its pointer and its length in bytes.
function putText(call, argument, text) {
    const bytes = encoder.encode(text);
    const pointer = allocate(call, argument, bytes.length);
    new Uint8Array(wasm.memory.buffer, pointer, bytes.length).set(bytes);
    return [pointer, bytes.length];
}

function describe(value) {
    if (value === null) {
        return "null";
    }
    if (typeof value === "string") {
        return JSON.stringify(value.length > 40 ? `${value.slice(0, 40)}...` : value);
    }
    if (typeof value === "object") {
        return value.constructor?.name ?? "an object";
    }
    return typeof value === "number" ? String(value) : typeof value;
}

function parseSystems(table) {
    return table
        .split("\n")
        .filter((line) => line !== "")
        .map((line) => {
            const fields = line.split("\t");
            return Object.freeze({
                number: Number(fields[0]),
                name: fields[1],
                valueNames: Object.freeze(fields.slice(2, 5)),
                ranges: Object.freeze(fields.slice(5, 8)),
                decimals: Object.freeze(fields.slice(8, 11).map(Number)),
            });
        });
}

/** The version of the library inside, such as "1.0.0". */
export const version = takeText(wasm.tintora_version());

/** Every colour system, in the tool's order and with its names, ranges and decimals. */
export const systems = Object.freeze(parseSystems(takeText(wasm.tintora_systems())));

const systemByNumber = new Map(systems.map((s) => [s.number, s]));

// The System that a name, a number or a System stands for.
function findSystem(call, argument, value) {
    if (typeof value === "object" && value !== null && systemByNumber.get(value.number) === value) {
        return value;
    }
    if (typeof value === "number") {
        const system = systemByNumber.get(value);
        if (system === undefined) {
            throw new RangeError(
                `tintora.${call}: ${argument} is not the number of a system (1 to ${systems.length}): ${value}`,
            );
        }
        return system;
    }
    if (typeof value !== "string") {
        throw new TypeError(
            `tintora.${call}: ${argument} must be a system's name, number or entry of systems, not ${describe(value)}`,
        );
    }
    const [pointer, length] = putText(call, argument, value);
    const number = wasm.tintora_system_from_name(pointer, length);
    free(pointer);
    if (number === 0) {
        throw new RangeError(
            `tintora.${call}: ${argument} is not a system: ${describe(value)} (the systems: ${systems
                .map((s) => s.name)
                .join(", ")})`,
        );
    }
    return systemByNumber.get(number);
}

/**
 * The system a name gives, in every spelling tintora-convert accepts ("L*a*b*", "Lab", "lab",
 * "5"), or a number; a RangeError for any other.
 */
export function system(name) {
    return findSystem("system", "name", name);
}

// Numbers as a Float64Array: the array itself, or a copy of any other array of numbers.
function numbers(call, argument, values) {
    if (values instanceof Float64Array) {
        return values;
    }
    if (ArrayBuffer.isView(values) && !(values instanceof DataView)) {
        try {
            return Float64Array.from(values);
        } catch {
            throw new TypeError(`tintora.${call}: ${argument} must hold numbers, not ${describe(values)}`);
        }
    }
    if (!Array.isArray(values)) {
        throw new TypeError(
            `tintora.${call}: ${argument} must be a Float64Array or an array of numbers, not ${describe(values)}`,
        );
    }
    const array = new Float64Array(values.length);
    for (let i = 0; i < values.length; ++i) {
        if (typeof values[i] !== "number") {
            throw new TypeError(
                `tintora.${call}: ${argument}[${i}] is not a number but ${describe(values[i])}`,
            );
        }
        array[i] = values[i];
    }
    return array;
}

// Colours, three numbers each, as a Float64Array.
function colours(call, argument, values) {
    const array = numbers(call, argument, values);
    if (array.length % 3 !== 0) {
        throw new RangeError(
            `tintora.${call}: ${argument} holds ${array.length} numbers, not three for each colour`,
        );
    }
    return array;
}

// Runs `body` with the colours copied into the WebAssembly's memory and `outBytes` bytes of it
// for the results; gives both back however it ends.
function withColours(call, argument, array, outBytes, body) {
    const input = allocate(call, argument, array.byteLength);
    let output = 0;
    try {
        output = allocate(call, argument, outBytes);
        new Float64Array(wasm.memory.buffer, input, array.length).set(array);
        return body(input, output);
    } finally {
        free(input);
        if (output !== 0) {
            free(output);
        }
    }
}

/**
 * Converts colours from `source` into `target`: the colours in `values`, three numbers each,
 * give as many in the target system, each what tintora-convert --unchecked shows (no range test:
 * see inRange). Into `out` where it is given (of the same length; it may be `values` itself),
 * else into a new Float64Array.
 */
export function convert(values, source, target, out) {
    const array = colours("convert", "values", values);
    const from = findSystem("convert", "source", source);
    const to = findSystem("convert", "target", target);
    if (out !== undefined) {
        if (!(out instanceof Float64Array)) {
            throw new TypeError(`tintora.convert: out must be a Float64Array, not ${describe(out)}`);
        }
        if (out.length !== array.length) {
            throw new RangeError(
                `tintora.convert: out holds ${out.length} numbers, values ${array.length}`,
            );
        }
    }
    const result = out ?? new Float64Array(array.length);
    withColours("convert", "values", array, array.byteLength, (input, output) => {
        wasm.tintora_convert(from.number, to.number, input, output, array.length / 3);
        result.set(new Float64Array(wasm.memory.buffer, output, array.length));
    });
    return result;
}

/**
 * Whether each colour passes the range test that tintora-convert and the desktop program apply
 * before they convert: 1 where it does, 0 where not (nan fails).
 */
export function inRange(values, system) {
    const array = colours("inRange", "values", values);
    const s = findSystem("inRange", "system", system);
    const count = array.length / 3;
    return withColours("inRange", "values", array, count, (input, output) => {
        wasm.tintora_in_range(s.number, input, output, count);
        return new Uint8Array(wasm.memory.buffer, output, count).slice();
    });
}

/**
 * Which value of each colour is the first outside its range, 0 to 2, as tintora-convert names it
 * when it refuses a colour ("value 1 (R) is outside 0 ~ 255"); -1 for a colour within its
 * ranges.
 */
export function firstOutOfRange(values, system) {
    const array = colours("firstOutOfRange", "values", values);
    const s = findSystem("firstOutOfRange", "system", system);
    const count = array.length / 3;
    return withColours("firstOutOfRange", "values", array, count, (input, output) => {
        wasm.tintora_first_out_of_range(s.number, input, output, count);
        return new Int8Array(wasm.memory.buffer, output, count).slice();
    });
}

/**
 * Each colour's sample colour, as tintora-convert shows it: the colour moved into the sRGB gamut
 * where it lies outside. Its three bytes (three a colour), its "#rrggbb" and whether it was moved
 * (1 where it was, else 0).
 */
export function samples(values, system) {
    const array = colours("samples", "values", values);
    const s = findSystem("samples", "system", system);
    const count = array.length / 3;
    return withColours("samples", "values", array, 11 * count, (input, output) => {
        const bytes = output;
        const text = output + 3 * count;
        const fitted = output + 10 * count;
        wasm.tintora_samples(s.number, input, bytes, text, fitted, count);
        const all = decoder.decode(new Uint8Array(wasm.memory.buffer, text, 7 * count));
        return {
            bytes: new Uint8Array(wasm.memory.buffer, bytes, 3 * count).slice(),
            hex: Array.from({ length: count }, (_, i) => all.slice(7 * i, 7 * i + 7)),
            fitted: new Uint8Array(wasm.memory.buffer, fitted, count).slice(),
        };
    });
}

/** Each colour's sample colour as "#rrggbb", as tintora-convert's HEX line shows it. */
export function hex(values, system) {
    const array = colours("hex", "values", values);
    const s = findSystem("hex", "system", system);
    return samples(array, s).hex;
}

/**
 * The CIE dominant wavelength in nm of each colour (negative: the complementary wavelength of a
 * purple; nan for greys and black) and its excitation purity.
 */
export function dominantWavelength(values, system) {
    const array = colours("dominantWavelength", "values", values);
    const s = findSystem("dominantWavelength", "system", system);
    const count = array.length / 3;
    return withColours("dominantWavelength", "values", array, 16 * count, (input, output) => {
        wasm.tintora_dominant_wavelength(s.number, input, output, count);
        const pairs = new Float64Array(wasm.memory.buffer, output, 2 * count);
        const nanometres = new Float64Array(count);
        const purity = new Float64Array(count);
        for (let i = 0; i < count; ++i) {
            nanometres[i] = pairs[2 * i];
            purity[i] = pairs[2 * i + 1];
        }
        return { nanometres, purity };
    });
}

const methods = new Map([
    ["cie76", 76],
    ["cie94", 94],
    ["ciede2000", 2000],
]);

/**
 * How far apart the L*a*b* colours of `a` and `b` are, colour by colour: "CIEDE2000" (the
 * default), "CIE94" (`a` the reference) or "CIE76", as tintora-convert --difference gives them.
 * Either may hold a single colour, which is then held against every colour of the other.
 */
export function deltaE(a, b, method = "CIEDE2000") {
    let first = colours("deltaE", "a", a);
    let second = colours("deltaE", "b", b);
    if (typeof method !== "string") {
        throw new TypeError(`tintora.deltaE: method must be a string, not ${describe(method)}`);
    }
    const code = methods.get(method.toLowerCase());
    if (code === undefined) {
        throw new RangeError(
            `tintora.deltaE: method is not "CIE76", "CIE94" or "CIEDE2000": ${describe(method)}`,
        );
    }
    if (first.length === 3 && second.length !== 3) {
        first = repeated(first, second.length / 3);
    } else if (second.length === 3 && first.length !== 3) {
        second = repeated(second, first.length / 3);
    } else if (first.length !== second.length) {
        throw new RangeError(
            `tintora.deltaE: a holds ${first.length / 3} colours, b ${second.length / 3}`,
        );
    }
    const count = first.length / 3;
    const both = new Float64Array(2 * first.length);
    both.set(first);
    both.set(second, first.length);
    return withColours("deltaE", "a and b", both, 8 * count, (input, output) => {
        wasm.tintora_delta_e(code, input, input + first.byteLength, output, count);
        return new Float64Array(wasm.memory.buffer, output, count).slice();
    });
}

function repeated(colour, count) {
    const array = new Float64Array(3 * count);
    for (let i = 0; i < array.length; i += 3) {
        array.set(colour, i);
    }
    return array;
}

/**
 * One colour converted from `source` into `target`, with everything tintora-convert shows of it
 * (no range test).
 */
export function conversion(values, source, target) {
    const array = colours("conversion", "values", values);
    if (array.length !== 3) {
        throw new RangeError(`tintora.conversion: values holds ${array.length} numbers, not 3`);
    }
    const from = findSystem("conversion", "source", source);
    const to = findSystem("conversion", "target", target);
    return withColours("conversion", "values", array, 12 * 8 + 8, (input, output) => {
        wasm.tintora_conversion(from.number, to.number, input, output, output + 96);
        const all = new Float64Array(wasm.memory.buffer, output, 12).slice();
        const hexText = decoder.decode(new Uint8Array(wasm.memory.buffer, output + 96, 7));
        return {
            target: [all[0], all[1], all[2]],
            uvPrime: all[3] === 1 ? [all[4], all[5]] : null,
            sample: [all[6], all[7], all[8]],
            hex: hexText,
            dominantWavelength: all[9],
            purity: all[10],
            fitted: all[11] === 1,
        };
    });
}

/**
 * The sRGB values (0 to 255) of a hex colour as tintora-convert's HEX source reads it:
 * "#rrggbb", "rrggbb", "#rgb" or "rgb", in either letter case; a RangeError for other text.
 */
export function parseHex(text) {
    if (typeof text !== "string") {
        throw new TypeError(`tintora.parseHex: text must be a string, not ${describe(text)}`);
    }
    const [pointer, length] = putText("parseHex", "text", text);
    try {
        const out = allocate("parseHex", "text", 24);
        try {
            if (wasm.tintora_parse_hex(pointer, length, out) !== 0) {
                throw new RangeError(
                    `tintora.parseHex: text is not a hex colour (#rrggbb, rrggbb, #rgb or rgb): ${describe(text)}`,
                );
            }
            return new Float64Array(wasm.memory.buffer, out, 3).slice();
        } finally {
            free(out);
        }
    } finally {
        free(pointer);
    }
}

/**
 * A value's text as tintora-convert reads it: a plain decimal with blanks around, correctly
 * rounded (no hexadecimal, no "Infinity", no digit separators); a RangeError for other text.
 */
export function parseNumber(text) {
    if (typeof text !== "string") {
        throw new TypeError(`tintora.parseNumber: text must be a string, not ${describe(text)}`);
    }
    const [pointer, length] = putText("parseNumber", "text", text);
    try {
        const out = allocate("parseNumber", "text", 8);
        try {
            if (wasm.tintora_parse_number(pointer, length, out) === 0) {
                throw new RangeError(`tintora.parseNumber: text is not a number: ${describe(text)}`);
            }
            return new Float64Array(wasm.memory.buffer, out, 1)[0];
        } finally {
            free(out);
        }
    } finally {
        free(pointer);
    }
}

function checkDecimals(call, decimals) {
    if (typeof decimals !== "number") {
        throw new TypeError(`tintora.${call}: decimals must be a number, not ${describe(decimals)}`);
    }
    if (!Number.isInteger(decimals) || decimals < 0 || decimals > 17) {
        throw new RangeError(`tintora.${call}: decimals must be a whole number 0 to 17, not ${decimals}`);
    }
}

/**
 * Values as the programs show them: correctly rounded with `decimals` decimals (0 to 17),
 * "-0.00" for a small negative value, "nan", "inf" and "-inf".
 */
export function formatValues(values, decimals) {
    const array = numbers("formatValues", "values", values);
    checkDecimals("formatValues", decimals);
    return withColours("formatValues", "values", array, 0, (input) => {
        const lines = takeText(wasm.tintora_format(input, array.length, decimals));
        return lines.split("\n").slice(0, array.length);
    });
}

/** One value as the programs show it (formatValues). */
export function formatValue(value, decimals) {
    if (typeof value !== "number") {
        throw new TypeError(`tintora.formatValue: value must be a number, not ${describe(value)}`);
    }
    checkDecimals("formatValue", decimals);
    return formatValues([value], decimals)[0];
}

/**
 * The CIE 1931 chromaticity diagram of the colours as SVG text, as tintora-convert --diagram
 * draws it; for one colour with the line from the white through it to the spectral locus that
 * gives its dominant wavelength.
 */
export function diagram(values, system) {
    const array = colours("diagram", "values", values);
    const s = findSystem("diagram", "system", system);
    return withColours("diagram", "values", array, 0, (input) =>
        takeText(wasm.tintora_diagram(s.number, s.number, input, array.length / 3)),
    );
}

function quote(text) {
    const [pointer, length] = putText("readColour", "texts", text);
    try {
        return takeText(wasm.tintora_quote(pointer, length));
    } finally {
        free(pointer);
    }
}

const hexFaults = [
    "",
    "is empty",
    "has a character that is not a hex digit",
    "has {digits} digits, not 3 or 6",
];

function readHex(text) {
    const [pointer, length] = putText("readColour", "texts", text);
    try {
        const out = allocate("readColour", "texts", 24);
        try {
            const fault = wasm.tintora_parse_hex(pointer, length, out);
            if (fault !== 0) {
                const digits = text.startsWith("#") ? text.length - 1 : text.length;
                const why = hexFaults[fault].replace("{digits}", String(digits));
                return { ok: false, fault: "hex", value: 0, message: `hex colour ${why}: ${quote(text)}` };
            }
            return { ok: true, system: systemByNumber.get(1), values: new Float64Array(wasm.memory.buffer, out, 3).slice() };
        } finally {
            free(out);
        }
    } finally {
        free(pointer);
    }
}

/**
 * A colour typed as tintora-convert reads its values: three texts in `system`, each a number as
 * parseNumber reads it and, unless `checked` is false, within its range; or one text, a hex
 * colour as parseHex reads it (the tool's HEX source: an RGB colour). Gives
 * `{ ok: true, system, values }`, or `{ ok: false, fault, value, message }` with the fault
 * ("not a number", "out of range" or "hex"), which value (0 to 2) and the tool's sentence for it,
 * such as 'value 1 (R) is outside 0 ~ 255: "300"'.
 */
export function readColour(texts, system, { checked = true } = {}) {
    if (!Array.isArray(texts) || (texts.length !== 1 && texts.length !== 3)) {
        throw new TypeError(`tintora.readColour: texts must be an array of one or three strings, not ${describe(texts)}`);
    }
    texts.forEach((text, i) => {
        if (typeof text !== "string") {
            throw new TypeError(`tintora.readColour: texts[${i}] must be a string, not ${describe(text)}`);
        }
    });
    if (texts.length === 1) {
        return readHex(texts[0]);
    }
    const s = findSystem("readColour", "system", system);
    const values = new Float64Array(3);
    for (let i = 0; i < 3; ++i) {
        const [pointer, length] = putText("readColour", "texts", texts[i]);
        try {
            const out = allocate("readColour", "texts", 8);
            try {
                if (wasm.tintora_parse_number(pointer, length, out) === 0) {
                    return {
                        ok: false,
                        fault: "not a number",
                        value: i,
                        message: `value ${i + 1} (${s.valueNames[i]}) is not a number: ${quote(texts[i])}`,
                    };
                }
                values[i] = new Float64Array(wasm.memory.buffer, out, 1)[0];
            } finally {
                free(out);
            }
        } finally {
            free(pointer);
        }
    }
    if (checked) {
        const i = firstOutOfRange(values, s)[0];
        if (i >= 0) {
            return {
                ok: false,
                fault: "out of range",
                value: i,
                message: `value ${i + 1} (${s.valueNames[i]}) is outside ${s.ranges[i]}: ${quote(texts[i])}`,
            };
        }
    }
    return { ok: true, system: s, values };
}
