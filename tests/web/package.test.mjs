// The npm package as a user gets it (installed from its tarball): its systems, its calls over
// arrays, the errors that name their argument, the text it reads and writes as the tool does,
// the diagram, loading it twice, and the size of its WebAssembly.
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { test } from "node:test";
import { gzipSync } from "node:zlib";

import { importPackage, importPackageAgain, installed, runReference, runTool } from "./support.mjs";

const tintora = await importPackage();

test("the systems are the tool's, with their value names and ranges", () => {
    // tintora-convert --help lists them: "  5  L*a*b*   L* 0 ~ 100, a* -128 ~ 127, b* -128 ~ 127".
    const listed = runTool(["--help"])
        .out.split("\n")
        .map((line) => line.match(/^ {2}(\d+) {2}(\S+) +(.+)$/))
        .filter(Boolean)
        .map(([, number, name, values]) => ({
            number: Number(number),
            name,
            values: values.split(", ").map((v) => v.match(/^(\S+) (.+)$/).slice(1)),
        }));
    assert.ok(listed.length >= 9);
    assert.deepEqual(
        tintora.systems.map((s) => ({
            number: s.number,
            name: s.name,
            values: s.valueNames.map((name, i) => [name, s.ranges[i]]),
        })),
        listed,
    );
    for (const s of tintora.systems) {
        assert.deepEqual([...s.decimals], [2, 2, 2], s.name);
        assert.ok(Object.isFrozen(s) && Object.isFrozen(s.valueNames), s.name);
    }
    assert.equal(tintora.version, runTool(["--version"]).out.trim().split(" ")[1]);
});

test("a system is named as the tool names it, in any spelling it accepts", () => {
    // Each spelling the tool takes as a source, and the system it names.
    const spellings = [
        ["RGB", "RGB"], ["rgb", "RGB"], ["1", "RGB"], ["L*a*b*", "L*a*b*"], ["Lab", "L*a*b*"],
        ["LAB", "L*a*b*"], ["luv", "L*u*v*"], ["LCh", "LCh(ab)"], ["lchab", "LCh(ab)"],
        ["LCh(uv)", "LCh(uv)"], ["LChuv", "LCh(uv)"], ["yxy", "Yxy"], ["9", "LCh(uv)"],
    ];
    for (const [spelling, name] of spellings) {
        assert.equal(tintora.system(spelling).name, name, spelling);
        const shown = runTool(["--unchecked", spelling, "RGB", "0", "0", "0"]).out;
        assert.match(shown, new RegExp(`^Original System = ${name.replace(/[*()]/g, "\\$&")}\n`), spelling);
    }
    assert.equal(tintora.system(5).name, "L*a*b*");
    assert.equal(tintora.system(tintora.systems[2]), tintora.systems[2]);
    for (const refused of ["HSL", " RGB", "RGB ", "", "10", "0", "Lab*", "L*a*b"]) {
        assert.throws(() => tintora.system(refused), RangeError, JSON.stringify(refused));
        assert.notEqual(runTool(["--unchecked", refused, "RGB", "0", "0", "0"]).status, 0, refused);
    }
    assert.throws(() => tintora.system(0), RangeError);
    assert.throws(() => tintora.system(tintora.systems.length + 1), RangeError);
    assert.throws(() => tintora.system(null), TypeError);
    assert.throws(() => tintora.system({ number: 1 }), TypeError);
});

test("a wrong argument throws a TypeError or RangeError naming the call and the argument", () => {
    const rgb = new Float64Array([255, 128, 0]);
    // [what is called, the error's type, words its message has]
    const cases = [
        [() => tintora.convert("255 128 0", "RGB", "Lab"), TypeError, "tintora.convert: values"],
        [() => tintora.convert(null, "RGB", "Lab"), TypeError, "tintora.convert: values"],
        [() => tintora.convert([255, "128", 0], "RGB", "Lab"), TypeError, "values[1]"],
        [() => tintora.convert([255, 128], "RGB", "Lab"), RangeError, "values holds 2 numbers"],
        [() => tintora.convert(rgb, "HSL", "Lab"), RangeError, "tintora.convert: source"],
        [() => tintora.convert(rgb, "RGB", 12), RangeError, "tintora.convert: target"],
        [() => tintora.convert(rgb, "RGB", undefined), TypeError, "tintora.convert: target"],
        [() => tintora.convert(rgb, "RGB", "Lab", new Float64Array(6)), RangeError, "out holds 6"],
        [() => tintora.convert(rgb, "RGB", "Lab", [0, 0, 0]), TypeError, "tintora.convert: out"],
        [() => tintora.inRange(rgb, "nope"), RangeError, "tintora.inRange: system"],
        [() => tintora.hex({ length: 3 }, "RGB"), TypeError, "tintora.hex: values"],
        [() => tintora.dominantWavelength([1, 2, 3, 4], "RGB"), RangeError, "tintora.dominantWavelength: values"],
        [() => tintora.deltaE(rgb, [1, 2, 3, 4, 5, 6, 7, 8, 9], "cie2000"), RangeError, "tintora.deltaE: method"],
        [() => tintora.deltaE(rgb, rgb, 2000), TypeError, "tintora.deltaE: method"],
        [() => tintora.deltaE([1, 2, 3, 4, 5, 6], [1, 2, 3, 4, 5, 6, 7, 8, 9]), RangeError, "a holds 2 colours, b 3"],
        [() => tintora.conversion([1, 2, 3, 4, 5, 6], "RGB", "Lab"), RangeError, "tintora.conversion: values"],
        [() => tintora.parseHex(0xff8000), TypeError, "tintora.parseHex: text"],
        [() => tintora.parseHex("#ff80"), RangeError, "tintora.parseHex: text"],
        [() => tintora.parseNumber("0x10"), RangeError, "tintora.parseNumber: text"],
        [() => tintora.formatValue("1", 2), TypeError, "tintora.formatValue: value"],
        [() => tintora.formatValue(1, 18), RangeError, "tintora.formatValue: decimals"],
        [() => tintora.formatValues([1], 1.5), RangeError, "tintora.formatValues: decimals"],
        [() => tintora.readColour("255", "RGB"), TypeError, "tintora.readColour: texts"],
        [() => tintora.readColour(["1", 2, "3"], "RGB"), TypeError, "texts[1]"],
        [() => tintora.diagram(rgb, "XYZW"), RangeError, "tintora.diagram: system"],
    ];
    for (const [call, type, words] of cases) {
        assert.throws(call, (error) => error instanceof type && error.message.includes(words), words);
    }
});

test("arrays: any array of numbers, out in place, empty, a single colour against many", () => {
    const rgb = new Float64Array([255, 128, 0, 0, 0, 0, 1e-3, 254.5, 300]);
    const lab = tintora.convert(rgb, "RGB", "Lab");
    assert.deepEqual(tintora.convert(Array.from(rgb), 1, "L*a*b*"), lab);
    assert.deepEqual(tintora.convert(Float32Array.of(255, 128, 0), "RGB", "Lab"), lab.slice(0, 3));
    const inPlace = rgb.slice();
    assert.equal(tintora.convert(inPlace, "RGB", "Lab", inPlace), inPlace);
    assert.deepEqual(inPlace, lab);
    assert.deepEqual(rgb[0], 255, "the values given stay as they are");
    assert.deepEqual(tintora.convert([], "RGB", "Lab"), new Float64Array(0));
    assert.deepEqual(tintora.inRange(rgb, "RGB"), Uint8Array.of(1, 1, 0));
    assert.deepEqual(tintora.firstOutOfRange(rgb, "RGB"), Int8Array.of(-1, -1, 2));
    assert.deepEqual(tintora.inRange([NaN, 0, 0, Infinity, 0, 0], "RGB"), Uint8Array.of(0, 0));

    const one = lab.slice(0, 3);
    const pairwise = tintora.deltaE(lab, tintora.convert([255, 128, 0, 255, 128, 0, 255, 128, 0], "RGB", "Lab"));
    assert.deepEqual(tintora.deltaE(lab, one), pairwise);
    assert.deepEqual(tintora.deltaE(one, lab, "cie94"), tintora.deltaE(tintora.convert([255, 128, 0, 255, 128, 0, 255, 128, 0], "RGB", "Lab"), lab, "CIE94"));
    assert.equal(pairwise[0], 0);

    // The calls over arrays give for each colour what the call for one colour gives.
    const { bytes, hex, fitted } = tintora.samples(rgb, "RGB");
    const { nanometres, purity } = tintora.dominantWavelength(rgb, "RGB");
    for (let i = 0; i < 3; ++i) {
        const c = tintora.conversion(rgb.subarray(3 * i, 3 * i + 3), "RGB", "Lab");
        assert.deepEqual([c.hex, c.fitted, [...bytes.subarray(3 * i, 3 * i + 3)]], [hex[i], fitted[i] === 1, c.sample]);
        assert.deepEqual([c.dominantWavelength, c.purity], [nanometres[i], purity[i]]);
        assert.deepEqual(c.target, [...lab.subarray(3 * i, 3 * i + 3)]);
    }
    assert.deepEqual(fitted, Uint8Array.of(0, 0, 1));
    assert.deepEqual(tintora.hex(rgb, "RGB"), hex);
});

test("one colour shows what the tool shows of it", () => {
    // [source, target, values]
    const colours = [
        ["RGB", "LChuv", [255, 128, 0]],
        ["HSV", "RGB", [30, 100, 100]],
        ["Lab", "Luv", [100, 0, 0]],
        ["Yxy", "XYZ", [50, 30, 0]],
        ["RGB", "HSV", [128, 128, 128]],
        ["LCh", "CMY", [50, 120, 300]],
    ];
    for (const [source, target, values] of colours) {
        const c = tintora.conversion(values, source, target);
        const s = tintora.system(source);
        const t = tintora.system(target);
        const f = (v, d) => tintora.formatValue(v, d);
        const lines = [
            `Original System = ${s.name}`,
            ...values.map((v, i) => `${s.valueNames[i]} = ${f(v, 2)}`),
            `Target System = ${t.name}`,
            ...c.target.map((v, i) => `${t.valueNames[i]} = ${f(v, 2)}`),
            ...(c.uvPrime ? [`u' = ${f(c.uvPrime[0], 2)}`, `v' = ${f(c.uvPrime[1], 2)}`] : []),
            `HEX = ${c.hex}`,
            `Dominant Wavelength = ${f(c.dominantWavelength, 1)} nm`,
            `Excitation Purity = ${f(c.purity, 4)}`,
            `Fitted into sRGB = ${c.fitted ? "yes" : "no"}`,
        ];
        assert.equal(lines.join("\n") + "\n", runTool([source, target, ...values.map(String)]).out);
        assert.deepEqual(c.sample.map((b) => b.toString(16).padStart(2, "0")).join(""), c.hex.slice(1));
    }
});

test("typed colours are read, refused and worded as the tool reads them", () => {
    // [system, texts]: each as the tool's one colour, SOURCE TARGET V1 V2 V3 (or HEX TARGET #RGB).
    const typed = [
        ["RGB", ["255", "128", "0"]],
        ["RGB", ["300", "0", "0"]],
        ["RGB", ["0", "-0.001", "0"]],
        ["Lab", ["50", "128", "0"]],
        ["HSV", ["360", "100", "100.0000000000001"]],
        ["LCh(ab)", ["50", "200", "360.5"]],
        ["RGB", ["1", "x", "3"]],
        ["RGB", ["1", "2", ""]],
        ["XYZ", ["1e999", "0", "0"]],
        ["XYZ", ["nan", "0", "0"]],
        ["XYZ", ["0x10", "0", "0"]],
        ["Yxy", [" 5 ", "+.5", "5."]],
        ["RGB", ['"quoted"', "0", "0"]],
        ["RGB", ["1\u202e2", "0", "0"]],
        ["RGB", ["9".repeat(400), "0", "0"]],
        ["HEX", ["#ff8000"]],
        ["HEX", ["F80"]],
        ["HEX", ["#ff80"]],
        ["HEX", ["#gg0000"]],
        ["HEX", [""]],
    ];
    for (const [system, texts] of typed) {
        const reading = tintora.readColour(texts, system === "HEX" ? "RGB" : system);
        const run = runTool([system, "Lab", ...texts]);
        if (reading.ok) {
            assert.equal(run.status, 0, texts.join(" "));
            const shown = run.out.split("\n").slice(1, 4).map((line) => line.split(" = ")[1]);
            assert.deepEqual(tintora.formatValues(reading.values, 2), shown, texts.join(" "));
        } else {
            assert.equal(run.status, 1, texts.join(" "));
            assert.equal(`tintora-convert: ${reading.message}\n`, run.err, texts.join(" "));
        }
    }
    assert.equal(tintora.readColour(["300", "0", "0"], "RGB", { checked: false }).ok, true);
});

test("numbers are read and written as the native library reads and writes them", () => {
    // The hard cases of decimal text both ways: ties, the edges of the fast paths, the largest
    // and the subnormal doubles, and texts that are no numbers.
    const texts = [
        "0", "-0", "2.675", "0.125", "1e-320", "2e-324", "3e-324", "1e-400", "1e309",
        "1.7976931348623157e308", "1.7976931348623159e308", "4.9406564584124654e-324",
        "9007199254740993", "123456789012345678901234567890", `0.${"0".repeat(400)}1`,
        `${"1".repeat(500)}e-480`, " 1.5 ", ".5", "5.", "+.5e-3", "1e", "1e+", ".", "",
        "0x10", "inf", "Infinity", "nan", "1_000", "\u0663", "1,5", "--1", "1e99999999999",
    ];
    const native = runReference(["parse"], texts.join("\n") + "\n").toString().trim().split("\n");
    texts.forEach((text, i) => {
        let bits = "none";
        try {
            const view = new DataView(new ArrayBuffer(8));
            view.setFloat64(0, tintora.parseNumber(text));
            bits = view.getBigUint64(0).toString(16).padStart(16, "0");
        } catch (error) {
            assert.ok(error instanceof RangeError);
        }
        assert.equal(bits, native[i], JSON.stringify(text));
    });

    const values = [
        0, -0, 2.675, 0.125, 0.375, -0.001, 0.005, 1.005, 2 ** 30, 2 ** 30 - 0.005, 1e15 + 0.5,
        1e300, -1e300, Number.MAX_VALUE, Number.MIN_VALUE, 5e-324 * 3, NaN, -NaN, Infinity,
        -Infinity, 359.995, 359.99499999999995, 12345678901.235, 0.1 + 0.2,
    ];
    const doubles = new Float64Array(values);
    for (const decimals of [0, 1, 2, 4, 5, 17]) {
        const native = runReference(["format", String(decimals)], new Uint8Array(doubles.buffer))
            .toString()
            .split("\n")
            .slice(0, -1);
        assert.deepEqual(tintora.formatValues(doubles, decimals), native, `${decimals} decimals`);
    }
});

test("the diagram is the tool's, byte for byte", () => {
    const folder = mkdtempSync(join(tmpdir(), "tintora-web-diagram-"));
    try {
        for (const [system, values] of [["RGB", [255, 128, 0]], ["RGB", [255, 0, 255]], ["Lab", [50, 0, 0]]]) {
            const file = join(folder, "diagram.svg");
            runTool(["--diagram", file, system, "Lab", ...values.map(String)]);
            assert.equal(tintora.diagram(values, system), readFileSync(file, "utf8"), values.join(" "));
        }
    } finally {
        rmSync(folder, { recursive: true, force: true });
    }
});

test("loading the module twice gives two that work apart and leave the globals alone", async () => {
    const before = Object.getOwnPropertyNames(globalThis).sort();
    const again = await importPackageAgain();
    assert.notEqual(again, tintora);
    assert.notEqual(again.systems, tintora.systems);
    assert.deepEqual(again.systems, tintora.systems);
    const values = new Float64Array([12.5, 200, 3, 90, 10, 10]);
    assert.deepEqual(again.convert(values, "RGB", "LChab"), tintora.convert(values, "RGB", "LChab"));
    assert.deepEqual(Object.getOwnPropertyNames(globalThis).sort(), before);
});

test("the WebAssembly is at most 300 KiB gzip'd", () => {
    const wasm = readFileSync(join(installed, "node_modules", "tintora", "tintora.wasm"));
    const size = gzipSync(wasm, { level: 9 }).length;
    console.log(`tintora.wasm: ${wasm.length} bytes, ${size} gzip'd`);
    assert.ok(size <= 300 * 1024, `${size} bytes`);
});
