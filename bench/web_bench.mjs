// The npm package side by side with culori and Color.js in one node, best of rounds:
//   convert RGB -> L*a*b* (D65) of a million colours, each library in its own idiom: tintora on
//     a Float64Array of interleaved 0-255 values; culori's converter("lab65") on { mode: "rgb" }
//     objects; Color.js's new Color("srgb", ...).to("lab-d65");
//   CIEDE2000 of a million pairs of L*a*b* colours: tintora.deltaE over two Float64Arrays;
//     culori's differenceCiede2000() over lab65 objects;
//   the size of the WebAssembly, gzip'd.
//
//   node bench/web_bench.mjs build/web [rounds]
//
// The inputs are made before the clock starts, each library's in its own form; what each gives
// is checked against tintora's. The contenders take turns, a round each, best of the rounds.
import { readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { gzipSync } from "node:zlib";

const build = resolve(process.argv[2] ?? "build/web");
const rounds = Number(process.argv[3] ?? 3);
const load = (path) => import(pathToFileURL(join(build, path)).href);

const tintora = await load("package/tintora.js");
const culori = await load("dev/node_modules/culori/src/index.js");
const { default: Color } = await load("dev/node_modules/colorjs.io/src/index.js");

const count = 1_000_000;
let state = 12345;
const next = () => {
    state = (state * 1103515245 + 12345) % 2147483648;
    return state / 2147483648;
};
const rgb = new Float64Array(3 * count).map(() => next() * 255);
const other = new Float64Array(3 * count).map(() => next() * 255);

// Runs every contender once a round, in turn, so that a machine busy with other work slows them
// alike; keeps each one's best time and its last result.
function race(contenders) {
    const timings = contenders.map(() => ({ seconds: Infinity, result: undefined }));
    for (let round = 0; round < rounds; ++round) {
        contenders.forEach(([, run], i) => {
            const start = performance.now();
            timings[i].result = run();
            timings[i].seconds = Math.min(timings[i].seconds, (performance.now() - start) / 1000);
        });
    }
    contenders.forEach(([label], i) => {
        console.log(`${label.padEnd(44)} ${timings[i].seconds.toFixed(3)} s`);
    });
    return timings;
}

function agree(label, expected, got, tolerance) {
    let worst = 0;
    for (let i = 0; i < expected.length; ++i) {
        worst = Math.max(worst, Math.abs(expected[i] - got[i]));
    }
    if (!(worst <= tolerance)) {
        throw new Error(`${label} differs from tintora by ${worst}`);
    }
}

console.log(`${count} colours, best of ${rounds} rounds, node ${process.version}`);

// RGB -> L*a*b*.
const toLab = culori.converter("lab65");
const culoriRgb = Array.from({ length: count }, (_, i) => ({
    mode: "rgb", r: rgb[3 * i] / 255, g: rgb[3 * i + 1] / 255, b: rgb[3 * i + 2] / 255,
}));
const [ours, theirs, colorJs] = race([
    ["tintora convert RGB -> L*a*b*", () => tintora.convert(rgb, "RGB", "Lab")],
    ["culori converter('lab65')", () => culoriRgb.map((c) => toLab(c))],
    ["Color.js new Color('srgb').to('lab-d65')", () => {
        const out = new Array(count);
        for (let i = 0; i < count; ++i) {
            out[i] = new Color("srgb", [rgb[3 * i] / 255, rgb[3 * i + 1] / 255, rgb[3 * i + 2] / 255])
                .to("lab-d65").coords;
        }
        return out;
    }],
]);
agree("culori", ours.result, theirs.result.flatMap((c) => [c.l, c.a, c.b]), 0.05);
agree("Color.js", ours.result, colorJs.result.flat(), 0.05);

// CIEDE2000.
const a = ours.result;
const b = tintora.convert(other, "RGB", "Lab");
const ciede2000 = culori.differenceCiede2000();
const labA = Array.from({ length: count }, (_, i) => ({ mode: "lab65", l: a[3 * i], a: a[3 * i + 1], b: a[3 * i + 2] }));
const labB = Array.from({ length: count }, (_, i) => ({ mode: "lab65", l: b[3 * i], a: b[3 * i + 1], b: b[3 * i + 2] }));
const [de, culoriDe] = race([
    ["tintora deltaE CIEDE2000", () => tintora.deltaE(a, b, "CIEDE2000")],
    ["culori differenceCiede2000()", () => labA.map((c, i) => ciede2000(c, labB[i]))],
]);
agree("culori's CIEDE2000", de.result, culoriDe.result, 1e-9);

const wasm = readFileSync(join(build, "package", "tintora.wasm"));
const ratio = (x, y) => (x.seconds / y.seconds).toFixed(1);
console.log(`\nconvert: ${ratio(theirs, ours)}x culori, ${ratio(colorJs, ours)}x Color.js; ` +
            `CIEDE2000: ${ratio(culoriDe, de)}x culori`);
console.log(`tintora.wasm: ${wasm.length} bytes, ${gzipSync(wasm, { level: 9 }).length} gzip'd`);
