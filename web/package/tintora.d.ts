// Tintora's exact colour conversions: the C++ library's own code compiled to WebAssembly, the
// same numbers as tintora-convert and the library, bit for bit. Colours are interleaved, three
// numbers each, in the units of their system. A wrong argument throws a TypeError or a
// RangeError whose message names the call and the argument.

/** A colour system, as tintora-convert names and shows it. */
export interface System {
    /** Its number, as tintora-convert numbers the systems (1 for RGB). */
    readonly number: number;
    /** Its name as the programs show it: "RGB", "L*a*b*", "LCh(uv)", ... */
    readonly name: string;
    /** The names of its three values, in order: "L*", "a*", "b*". */
    readonly valueNames: readonly [string, string, string];
    /** The range of each value as the programs show it: "0 ~ 100", "-128 ~ 127", ... */
    readonly ranges: readonly [string, string, string];
    /** The decimals the programs show each value with. */
    readonly decimals: readonly [number, number, number];
}

/**
 * A system: a name in any spelling tintora-convert accepts ("L*a*b*", "Lab", "lab", "5"), its
 * number, or an entry of `systems`.
 */
export type SystemName = string | number | System;

/** Numbers: a Float64Array is taken as it is, any other array of numbers is copied. */
export type Numbers = Float64Array | ArrayLike<number>;

/** The version of the library inside, such as "1.0.0". */
export const version: string;

/** Every colour system, in the tool's order. */
export const systems: readonly System[];

/** The system a name or number gives; a RangeError for any other. */
export function system(name: SystemName): System;

/**
 * Converts colours from `source` into `target`, as tintora-convert --unchecked shows them (no
 * range test: see inRange). Into `out` where it is given (of the same length; it may be `values`
 * itself), else into a new Float64Array.
 */
export function convert(
    values: Numbers,
    source: SystemName,
    target: SystemName,
    out?: Float64Array,
): Float64Array;

/** Whether each colour passes the programs' range test: 1 where it does, 0 where not. */
export function inRange(values: Numbers, system: SystemName): Uint8Array;

/** Which value of each colour is the first outside its range (0 to 2); -1 where none is. */
export function firstOutOfRange(values: Numbers, system: SystemName): Int8Array;

/**
 * Each colour's sample colour: the colour moved into the sRGB gamut where it lies outside. Its
 * bytes (three a colour), its "#rrggbb", and 1 where it was moved, else 0.
 */
export function samples(
    values: Numbers,
    system: SystemName,
): { bytes: Uint8Array; hex: string[]; fitted: Uint8Array };

/** Each colour's sample colour as "#rrggbb" (samples). */
export function hex(values: Numbers, system: SystemName): string[];

/**
 * The CIE dominant wavelength in nm of each colour (negative: the complementary wavelength of a
 * purple; NaN for greys and black) and its excitation purity.
 */
export function dominantWavelength(
    values: Numbers,
    system: SystemName,
): { nanometres: Float64Array; purity: Float64Array };

/** The colour differences, as tintora-convert --difference names them (any letter case). */
export type DeltaEMethod = "CIEDE2000" | "CIE94" | "CIE76" | (string & {});

/**
 * How far apart the L*a*b* colours of `a` and `b` are, colour by colour; CIE94 takes `a` as the
 * reference. Either may hold a single colour, held against every colour of the other.
 */
export function deltaE(a: Numbers, b: Numbers, method?: DeltaEMethod): Float64Array;

/** One colour with everything tintora-convert shows of it. */
export interface Conversion {
    /** The three values in the target system. */
    target: [number, number, number];
    /** u′ and v′, each times 100, for an L*u*v* or LCh(uv) target; null for any other. */
    uvPrime: [number, number] | null;
    /** The sample colour's bytes: the colour moved into the sRGB gamut where it lies outside. */
    sample: [number, number, number];
    /** The sample colour, "#rrggbb". */
    hex: string;
    /** In nm; negative for a purple (its complementary wavelength); NaN for greys and black. */
    dominantWavelength: number;
    /** The excitation purity; NaN with the wavelength. */
    purity: number;
    /** Whether the colour was moved into the sRGB gamut. */
    fitted: boolean;
}

/** One colour (three numbers) from `source` into `target`, with everything the tool shows. */
export function conversion(values: Numbers, source: SystemName, target: SystemName): Conversion;

/** The RGB values (0 to 255) of "#rrggbb", "rrggbb", "#rgb" or "rgb"; a RangeError for others. */
export function parseHex(text: string): Float64Array;

/** A value's text as tintora-convert reads it; a RangeError for a text that is not a number. */
export function parseNumber(text: string): number;

/** A colour read from typed text, or why not, in the tool's words. */
export type Reading =
    | { ok: true; system: System; values: Float64Array }
    | {
          ok: false;
          fault: "not a number" | "out of range" | "hex";
          /** Which value is at fault, 0 to 2 (0 for a hex colour). */
          value: number;
          /** tintora-convert's sentence, such as 'value 1 (R) is outside 0 ~ 255: "300"'. */
          message: string;
      };

/**
 * A colour typed as tintora-convert reads it: three texts in `system` (numbers, within their
 * ranges unless `checked` is false), or one text, a hex colour (an RGB colour).
 */
export function readColour(
    texts: readonly [string] | readonly [string, string, string],
    system: SystemName,
    options?: { checked?: boolean },
): Reading;

/** Values as the programs show them, correctly rounded with `decimals` decimals (0 to 17). */
export function formatValues(values: Numbers, decimals: number): string[];

/** One value as the programs show it: "255.00", "-0.00", "nan", "inf". */
export function formatValue(value: number, decimals: number): string;

/**
 * The CIE 1931 chromaticity diagram of the colours as SVG text, as tintora-convert --diagram
 * draws it; for one colour with the line that gives its dominant wavelength.
 */
export function diagram(values: Numbers, system: SystemName): string;
