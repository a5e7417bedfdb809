// The package's declarations as a TypeScript user meets them (compiled with --strict, nothing
// emitted): every call with the types it takes and gives; the lines marked @ts-expect-error must
// fail to compile.
import * as tintora from "tintora";

const rgb = new Float64Array([255, 128, 0]);
const lab: Float64Array = tintora.convert(rgb, "RGB", "Lab");
tintora.convert([1, 2, 3], tintora.systems[0], 5, lab);
const inRange: Uint8Array = tintora.inRange(rgb, "RGB");
const first: Int8Array = tintora.firstOutOfRange(rgb, 1);
const hex: string[] = tintora.hex(rgb, "RGB");
const { bytes, fitted }: { bytes: Uint8Array; fitted: Uint8Array } = tintora.samples(rgb, "RGB");
const { nanometres, purity } = tintora.dominantWavelength(rgb, "RGB");
const differences: Float64Array = tintora.deltaE(lab, lab, "CIE94");
const c: tintora.Conversion = tintora.conversion(rgb, "RGB", "LChuv");
const uv: number = c.uvPrime === null ? 0 : c.uvPrime[0];
const values: Float64Array = tintora.parseHex("#ff8000");
const value: number = tintora.parseNumber("1.5");
const reading = tintora.readColour(["1", "2", "3"], "RGB", { checked: false });
const message: string = reading.ok ? reading.system.name : reading.message;
const texts: string[] = tintora.formatValues(lab, 2);
const text: string = tintora.formatValue(value, 2);
const svg: string = tintora.diagram(rgb, "RGB");
const names: readonly [string, string, string] = tintora.system("Lab").valueNames;
const version: string = tintora.version;

// @ts-expect-error: a colour is numbers
tintora.convert("255 128 0", "RGB", "Lab");
// @ts-expect-error: a system is a name, a number or a System
tintora.convert(rgb, true, "Lab");
// @ts-expect-error: a hex colour is a string
tintora.parseHex(0xff8000);
// @ts-expect-error: the systems cannot be changed
tintora.systems[0].name = "sRGB";

export const used = [inRange, first, hex, bytes, fitted, nanometres, purity, differences, uv,
    values, message, texts, text, svg, names, version];
