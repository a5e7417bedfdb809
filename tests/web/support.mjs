// What the web tests share: the installed package, the native tool and the native library's
// numbers (web_reference), and random colours that any machine draws alike.
import { execFileSync, spawnSync } from "node:child_process";
import { join } from "node:path";
import { pathToFileURL } from "node:url";

function required(name) {
    const value = process.env[name];
    if (!value) {
        throw new Error(`${name} is not set (the web tests run under ctest --preset web)`);
    }
    return value;
}

export const installed = required("TINTORA_INSTALLED");
export const tool = required("TINTORA_CONVERT");
export const reference = required("WEB_REFERENCE");

/** The package as a user imports it: `import * as tintora from "tintora"`, from its install. */
export function importPackage() {
    return import(pathToFileURL(join(installed, "entry.mjs")).href);
}

/** The package's module loaded once more, under another URL: a second module of its own. */
export function importPackageAgain() {
    return import(`${pathToFileURL(join(installed, "node_modules", "tintora", "tintora.js")).href}?again`);
}

/** tintora-convert with these arguments: its status, standard output and standard error. */
export function runTool(args, input = "") {
    const run = spawnSync(tool, args, { input, maxBuffer: 1 << 30, encoding: "utf8" });
    if (run.error) {
        throw run.error;
    }
    return { status: run.status, out: run.stdout, err: run.stderr };
}

/** web_reference: the native library's answer, as raw bytes or text. */
export function runReference(args, input) {
    return execFileSync(reference, args, { input, maxBuffer: 1 << 30 });
}

/** The native library's conversion of colours, as doubles. */
export function nativeConvert(values, source, target) {
    const bytes = runReference(["convert", source, target], new Uint8Array(values.buffer, values.byteOffset, values.byteLength));
    return new Float64Array(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength));
}

/** A value's text that reads back as exactly the same double, -0 kept. */
export function exactText(value) {
    return Object.is(value, -0) ? "-0" : String(value);
}

/** Random numbers in [0, 1) from a seed (SplitMix64), the same on every machine. */
export function random(seed) {
    let state = BigInt(seed);
    const mask = (1n << 64n) - 1n;
    return () => {
        state = (state + 0x9e3779b97f4a7c15n) & mask;
        let z = state;
        z = ((z ^ (z >> 30n)) * 0xbf58476d1ce4e5b9n) & mask;
        z = ((z ^ (z >> 27n)) * 0x94d049bb133111ebn) & mask;
        z ^= z >> 31n;
        return Number(z >> 11n) / 2 ** 53;
    };
}

const bounds = (range) => range.split(" ~ ").map(Number);

/**
 * `count` colours of `system`: most anywhere within the system's ranges, some whole numbers, some
 * on the bounds and some up to half a range beyond them (the tool converts them with
 * --unchecked), and greys and black among them.
 */
export function randomColours(system, count, next) {
    const values = new Float64Array(3 * count);
    for (let i = 0; i < count; ++i) {
        const kind = next();
        for (let v = 0; v < 3; ++v) {
            const [lower, upper] = bounds(system.ranges[v]);
            const width = upper - lower;
            let x = lower + next() * width;
            if (kind < 0.1) {
                x = Math.round(x);
            } else if (kind < 0.15) {
                x = next() < 0.5 ? lower : upper;
            } else if (kind < 0.25) {
                x = lower - width / 2 + next() * 2 * width;
            }
            values[3 * i + v] = x;
        }
        if (kind >= 0.25 && kind < 0.27) {
            values[3 * i + 1] = values[3 * i];
            values[3 * i + 2] = values[3 * i];
        } else if (kind >= 0.27 && kind < 0.28) {
            values.fill(0, 3 * i, 3 * i + 3);
        }
    }
    return values;
}

/** The bits of doubles, to compare them exactly (nan with nan whatever its payload). */
export function sameDouble(a, b) {
    return Object.is(a, b) || (Number.isNaN(a) && Number.isNaN(b));
}
