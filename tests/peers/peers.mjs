// Color.js and culori, converting the colours tests/peers/peers_test.py gives them: a JSON list of
// [library, from, to, [v1, v2, v3]] on standard input, a JSON list of [v1, v2, v3] on standard
// output, each value a number or "nan" where the library gives none (a missing hue, NaN).
// The systems are named as Tintora names them; RGB is encoded sRGB on the scale 0 to 1, and XYZ,
// XYZ-D50 have the white's Y at 1, as both libraries take them.
import Color from "colorjs.io";
import { converter } from "culori";

const colorjs_space = {
    RGB: "srgb", "sRGB-linear": "srgb-linear", P3: "p3", Rec2020: "rec2020", OKLab: "oklab",
    OKLCh: "oklch", "XYZ-D50": "xyz-d50", "Lab-D50": "lab", "LCh-D50": "lch", XYZ: "xyz-d65",
};
const culori_mode = {
    RGB: ["rgb", "r", "g", "b"], "sRGB-linear": ["lrgb", "r", "g", "b"], P3: ["p3", "r", "g", "b"],
    Rec2020: ["rec2020", "r", "g", "b"], OKLab: ["oklab", "l", "a", "b"],
    OKLCh: ["oklch", "l", "c", "h"], "XYZ-D50": ["xyz50", "x", "y", "z"],
    "Lab-D50": ["lab", "l", "a", "b"], "LCh-D50": ["lch", "l", "c", "h"],
    XYZ: ["xyz65", "x", "y", "z"],
};

function with_colorjs(from, to, values) {
    return new Color(colorjs_space[from], values).to(colorjs_space[to]).coords;
}

const converters = {};
function with_culori(from, to, values) {
    const [mode, ...channels] = culori_mode[from];
    const colour = { mode };
    channels.forEach((channel, i) => { colour[channel] = values[i]; });
    const [target, ...target_channels] = culori_mode[to];
    converters[target] ??= converter(target);
    const result = converters[target](colour);
    return target_channels.map(channel => result[channel]);
}

const libraries = { colorjs: with_colorjs, culori: with_culori };
const number = v => (typeof v === "number" && Number.isFinite(v) ? v : "nan");

let input = "";
process.stdin.setEncoding("utf8");
process.stdin.on("data", chunk => { input += chunk; });
process.stdin.on("end", () => {
    const requests = JSON.parse(input);
    const answers = requests.map(([library, from, to, values]) =>
        libraries[library](from, to, values).map(number));
    process.stdout.write(JSON.stringify(answers));
});
