// Installs the package as a user's project would, from its tarball, into a folder of the build
// tree made anew: the web tests import it from there as "tintora" (entry.mjs), and check its
// declarations there (types_check.ts).
//
//     node install_package.mjs <tintora-VERSION.tgz> <folder> <types_check.ts>
import { execFileSync } from "node:child_process";
import { copyFileSync, mkdirSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";

const [tarball, folder, typesCheck] = process.argv.slice(2);
rmSync(folder, { recursive: true, force: true });
mkdirSync(folder, { recursive: true });
writeFileSync(
    join(folder, "package.json"),
    JSON.stringify({ name: "uses-tintora", private: true, type: "module" }, null, 2),
);
execFileSync(
    "npm",
    ["install", "--no-audit", "--no-fund", "--no-package-lock", "--prefer-offline", tarball],
    {
        cwd: folder,
        stdio: "inherit",
        env: {
            ...process.env,
            npm_config_cache: join(folder, ".npm-cache"),
            npm_config_update_notifier: "false",
        },
    },
);
rmSync(join(folder, ".npm-cache"), { recursive: true, force: true });
writeFileSync(join(folder, "entry.mjs"), 'export * from "tintora";\n');
copyFileSync(typesCheck, join(folder, "types_check.ts"));

// What npm installed: the package's files and nothing else.
const files = readdirSync(join(folder, "node_modules", "tintora")).sort();
const expected = ["LICENSE.txt", "README.md", "package.json", "tintora.d.ts", "tintora.js", "tintora.wasm"];
if (JSON.stringify(files) !== JSON.stringify(expected)) {
    console.error(`the package holds ${files.join(", ")}; expected ${expected.join(", ")}`);
    process.exit(1);
}
console.log(`installed ${tarball} into ${folder}: ${files.join(", ")}`);
