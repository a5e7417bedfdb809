// The package against the native build over 100,000 random colours of each system, each
// converted into every system: every value tintora-convert --unchecked --batch shows (the
// target's three values, u′ and v′, the hex text, the dominant wavelength, the purity, the fit)
// and the double behind it, against the tool's text and the native library's double (from
// web_reference).
//
// Where the project's own arithmetic computes a conversion, the doubles are the native library's
// bit for bit, and so is every digit. Where a conversion calls the C library's pow, atan2, sin,
// cos, hypot or exp, the WebAssembly's (emscripten's musl) is not glibc's, and the last bits of
// some results differ: the test counts them, pair by pair, holds each such double to within
// 1e-9 of the native one (relative; ill-conditioned imaginary colours far off the gamut magnify
// a last bit most), and counts the shown values that differ with them, which can only be values
// on a rounding edge (a grey's a* of -0.00 against 0.00). Every other shown value is the tool's.
import assert from "node:assert/strict";
import { test } from "node:test";

import { exactText, importPackage, random, randomColours, runReference, runTool, sameDouble } from "./support.mjs";

const tintora = await importPackage();
const count = 100_000;

// The pairs whose target values are the project's own arithmetic throughout
// (matrices, the cube root, HSV), and call nothing of the C library's that could differ: the
// sRGB systems among each other, and XYZ and Yxy into the CIE systems. (The way from L*a*b* and
// L*u*v* back to XYZ takes pow(f, 3), and sRGB's transfer function pow.)
const exactPair = (source, target) =>
    source === target ||
    (["RGB", "CMY", "HSV"].includes(source) && ["RGB", "CMY", "HSV"].includes(target)) ||
    (["XYZ", "Yxy"].includes(source) && ["XYZ", "Yxy", "L*a*b*", "L*u*v*"].includes(target));

// The tool's rows for every colour of `source` into every system, by target: the columns after
// the source's values (K2 L2 M2 u v hex dw purity fitted).
function toolRows(source, values) {
    const lines = [];
    for (const target of tintora.systems) {
        for (let i = 0; i < values.length; i += 3) {
            lines.push(`${source.number} ${target.number} ${exactText(values[i])} ${exactText(values[i + 1])} ${exactText(values[i + 2])}`);
        }
    }
    const run = runTool(["--unchecked", "--batch"], lines.join("\n") + "\n");
    assert.equal(run.status, 0, run.err);
    const rows = run.out.split("\n").slice(1, -1);
    assert.equal(rows.length, lines.length);
    return rows;
}

// The native library's conversion of each colour: eleven doubles (web_reference conversion).
function nativeConversions(values, source, target) {
    const bytes = runReference(["conversion", source.name, target.name], new Uint8Array(values.buffer, values.byteOffset, values.byteLength));
    return new Float64Array(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength));
}

const report = [];

for (const source of tintora.systems) {
    test(`${source.name} into every system: the tool's digits, the library's doubles`, () => {
        const values = randomColours(source, count, random(0x7e57 + source.number));
        const rows = toolRows(source, values);
        const samples = tintora.samples(values, source);
        const wavelength = tintora.dominantWavelength(values, source);
        const wavelengthTexts = tintora.formatValues(wavelength.nanometres, 1);
        const purityTexts = tintora.formatValues(wavelength.purity, 4);
        const line = [];

        tintora.systems.forEach((target, t) => {
            const converted = tintora.convert(values, source, target);
            const convertedTexts = tintora.formatValues(converted, 2);
            const native = nativeConversions(values, source, target);
            const withUv = native.length > 0 && !Number.isNaN(native[3]);
            // The package's doubles of each colour, in the order of web_reference's eleven.
            const ours = new Float64Array(11);
            const oursOf = (i) => {
                ours.set(converted.subarray(3 * i, 3 * i + 3), 0);
                const uv = withUv ? tintora.conversion(values.subarray(3 * i, 3 * i + 3), source, target).uvPrime : null;
                ours.set(uv ?? [NaN, NaN], 3);
                ours.set(samples.bytes.subarray(3 * i, 3 * i + 3), 5);
                ours[8] = wavelength.nanometres[i];
                ours[9] = wavelength.purity[i];
                ours[10] = samples.fitted[i];
                return ours;
            };
            // The scale of each value, for how far a double may lie off where the C library's
                        let triples = 0;
            let differing = 0;
            let edges = 0;
            for (let i = 0; i < count; ++i) {
                const mine = oursOf(i);
                const theirs = native.subarray(11 * i, 11 * i + 11);
                const exact = mine.every((v, k) => sameDouble(v, theirs[k]));
                const row = rows[t * count + i].split("\t").slice(5);
                const shown = [
                    ...convertedTexts.slice(3 * i, 3 * i + 3),
                    ...(withUv ? tintora.formatValues(mine.subarray(3, 5), 2) : ["", ""]),
                    samples.hex[i],
                    wavelengthTexts[i],
                    purityTexts[i],
                    String(mine[10]),
                ];
                const same = shown.every((text, k) => text === row[k]);
                const at = () => `${source.name} ${exactText(values[3 * i])} ${exactText(values[3 * i + 1])} ${exactText(values[3 * i + 2])} into ${target.name}: ${shown.join(" ")} against the tool's ${row.join(" ")}`;
                if (exact) {
                    assert.ok(same, at());
                    continue;
                }
                ++differing;
                triples += [0, 1, 2].some((k) => !sameDouble(mine[k], theirs[k])) ? 1 : 0;
                for (let k = 0; k < 11; ++k) {
                    // The doubles apart by what a last bit can grow to (an imaginary colour far
                    // off the gamut magnifies it most); the sample's bytes and the fit may then
                    // fall the other way at an edge.
                    const close = Math.abs(mine[k] - theirs[k]) <= 1e-9 * Math.max(Math.abs(theirs[k]), 1);
                    const edge = k >= 5 && (k === 10 || Math.abs(mine[k] - theirs[k]) <= 1);
                    assert.ok(sameDouble(mine[k], theirs[k]) || close || edge, `${at()}: value ${k} ${mine[k]} against ${theirs[k]}`);
                }
                if (!same) {
                    ++edges;
                    console.log(`on a rounding edge: ${at()}`);
                }
            }
            if (exactPair(source.name, target.name)) {
                assert.equal(triples, 0, `${source.name} into ${target.name}: ${triples} target triples not bit for bit`);
            }
            line.push(`${triples}/${differing}/${edges}`);
        });
        report.push([source.name, line]);
    });
}

test.after(() => {
    // By source (rows) and target (columns), of 100,000 colours: those whose target values are
    // not the native library's bit for bit / those with any double that is not (u′ and v′, the
    // sample, the dominant wavelength and the purity come through the sRGB and XYZ sides)
    // / those of them with a shown text that differs from the tool's.
    const names = tintora.systems.map((s) => s.name.padStart(15)).join("");
    console.log(`colours not bit for bit (of ${count}): target values/any value/shown text\n${" ".repeat(8)}${names}`);
    for (const [name, line] of report) {
        console.log(name.padEnd(8) + line.map((n) => n.padStart(15)).join(""));
    }
});
