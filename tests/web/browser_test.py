"""The converter page in a real browser: Debian's chromium, headless, driven by selenium through
chromium-driver, the page served from its built folder by Python's http.server as any static
server would.

    browser_test.py <build>/site <tintora-convert> <axe.min.js> <output folder>

- Random colours over every pair of systems (three for each pair, a hex colour now and then, some
  out of range or no number), typed into the fields: what the page shows is what tintora-convert
  prints for them, digit for digit, its messages included.
- The differences to a second colour, as tintora-convert --difference gives them.
- The keyboard alone: the tab order, the systems chosen with the arrow keys, values typed, focus
  always visible.
- axe-core finds no violation, light and dark, 320 px and 1280 px wide.
- Screenshots of the whole page, 320 px and 1280 px wide (and dark), kept in the output folder.

Chromium's profile, and the home it is given, live in a temporary folder removed at the end
(scripts/headless_chromium.py).
"""

import random
import shutil
import subprocess
import sys
import time
from pathlib import Path

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.select import Select

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
from headless_chromium import browse  # noqa: E402


class Page:
    def __init__(self, driver, url):
        self.driver = driver
        self.url = url

    def load(self, width, dark=False):
        self.driver.set_window_size(width, 900)
        scheme = "dark" if dark else "light"
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
            "features": [{"name": "prefers-color-scheme", "value": scheme}]})
        self.driver.get(self.url)
        deadline = time.monotonic() + 20
        while not self.driver.execute_script("return document.documentElement.dataset.ready"):
            if time.monotonic() > deadline:
                raise AssertionError("the page did not get ready: "
                                     + repr(self.driver.get_log("browser")))
            time.sleep(0.05)

    def text(self, element_id):
        return self.driver.find_element(By.ID, element_id).text

    def shown(self, element_id):
        return self.driver.find_element(By.ID, element_id).is_displayed()

    def type_into(self, element_id, text):
        field = self.driver.find_element(By.ID, element_id)
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys(Keys.DELETE)
        if text:
            field.send_keys(text)

    def choose(self, element_id, name):
        Select(self.driver.find_element(By.ID, element_id)).select_by_visible_text(name)

    def result_text(self):
        """The result as tintora-convert prints one colour, or its message: read in one go."""
        return self.driver.execute_script("""
            const text = (id) => document.getElementById(id).innerText;
            const shown = (id) => document.getElementById(id).checkVisibility();
            if (shown('problem')) {
                return 'tintora-convert: ' + text('problem-text') + '\\n';
            }
            const lines = ['Original System = ' + text('original-name')];
            for (const i of [0, 1, 2]) {
                lines.push(text('original-label-' + i) + ' = ' + text('original-' + i));
            }
            lines.push('Target System = ' + text('target-name'));
            for (const i of [0, 1, 2]) {
                lines.push(text('target-label-' + i) + ' = ' + text('target-' + i));
            }
            if (shown('uv-u')) {
                lines.push("u' = " + text('uv-0'), "v' = " + text('uv-1'));
            }
            lines.push('HEX = ' + text('hex'),
                       'Dominant Wavelength = ' + text('wavelength') + ' nm',
                       'Excitation Purity = ' + text('purity'),
                       'Fitted into sRGB = ' + text('fitted'));
            return lines.join('\\n') + '\\n';""")


def tool_says(tool, args):
    run = subprocess.run([tool, *args], capture_output=True, text=True, check=False)
    return run.stdout if run.returncode == 0 else run.stderr


def systems_of(driver):
    return driver.execute_script("""
        return [...document.getElementById('source').options].map((o) => o.text);""")


def ranges_of(driver, name):
    return driver.execute_script("""
        const select = document.getElementById('source');
        select.value = [...select.options].find((o) => o.text === arguments[0]).value;
        select.dispatchEvent(new Event('change'));
        return [0, 1, 2].map((i) => document.getElementById('range-' + i).textContent);""", name)


def random_text(rng, lower, upper):
    """A value's text: mostly within its range, sometimes beyond it or no number."""
    kind = rng.random()
    if kind < 0.04:
        return rng.choice(["x1", "1e", "0x10", "½", "1,5", "inf"])
    width = upper - lower
    if kind < 0.12:
        value = rng.uniform(upper, upper + width / 4) if rng.random() < 0.5 \
            else rng.uniform(lower - width / 4, lower)
    else:
        value = rng.uniform(lower, upper)
    return f"{value:.{rng.randint(0, 6)}f}"


def check_colours(page, tool, cases_per_pair, seed):
    rng = random.Random(seed)
    systems = systems_of(page.driver)
    ranges = {name: [tuple(map(float, r.split(" ~ "))) for r in ranges_of(page.driver, name)]
              for name in systems}
    checked = 0
    for source in systems:
        for target in systems:
            for _ in range(cases_per_pair):
                page.choose("source", source)
                page.choose("target", target)
                if rng.random() < 0.05:
                    texts = ["#" + "".join(rng.choice("0123456789abcdefABCDEF")
                                           for _ in range(rng.choice([3, 6]))), "", ""]
                    args = ["HEX", target, texts[0]]
                else:
                    texts = [random_text(rng, *ranges[source][i]) for i in range(3)]
                    args = [source, target, *texts]
                for i, text in enumerate(texts):
                    page.type_into(f"value-{i}", text)
                shown = page.result_text()
                expected = tool_says(tool, ["--", *args])
                assert shown == expected, f"{args}:\npage:\n{shown}\ntool:\n{expected}"
                checked += 1
    return checked


def check_differences(page, tool, seed):
    rng = random.Random(seed)
    pairs = [("RGB", ["255", "128", "0"], "RGB", ["255", "128", "10"]),
             ("L*a*b*", ["50", "2.6772", "-79.7751"], "L*a*b*", ["50", "0", "-82.7485"])]
    for _ in range(8):
        pairs.append(("HSV", [str(rng.randint(0, 360)), str(rng.randint(0, 100)),
                              str(rng.randint(0, 100))],
                      "LCh(ab)", [str(rng.randint(0, 100)), str(rng.randint(0, 200)),
                                  str(rng.randint(0, 360))]))
    for first_system, first, second_system, second in pairs:
        page.choose("source", first_system)
        for i, text in enumerate(first):
            page.type_into(f"value-{i}", text)
        page.choose("second-system", second_system)
        for i, text in enumerate(second):
            page.type_into(f"second-{i}", text)
        shown = "".join(f"{name} = {page.text(name.lower())}\n"
                        for name in ["CIE76", "CIE94", "CIEDE2000"])
        expected = tool_says(tool, ["--difference", first_system, *first, second_system, *second])
        assert shown == expected, f"{first} {second}:\npage:\n{shown}\ntool:\n{expected}"
    page.choose("second-system", "RGB")
    for i, text in enumerate(["256", "128", "10"]):
        page.type_into(f"second-{i}", text)
    shown = "tintora-convert: " + page.text("difference-problem-text") + "\n"
    expected = tool_says(tool, ["--difference", first_system, *first, "RGB", "256", "128", "10"])
    assert shown == expected, f"page: {shown}tool: {expected}"
    return len(pairs) + 1


def focus(driver):
    return driver.execute_script("""
        const e = document.activeElement;
        const style = getComputedStyle(e);
        return [e.id, style.outlineStyle, style.outlineWidth];""")


def check_keyboard(page, tool):
    """Through the page with Tab, the arrow keys and typing alone: the tab order, every stop
    with a visible focus ring, the systems changed by arrow keys, and the result."""
    page.load(1280)
    body = page.driver.find_element(By.TAG_NAME, "body")
    body.click()
    order = []
    for _ in range(9):
        page.driver.switch_to.active_element.send_keys(Keys.TAB)
        element_id, outline, width = focus(page.driver)
        assert outline != "none" and width != "0px", f"{element_id}: no focus ring"
        order.append(element_id)
    assert order == ["source", "target", "value-0", "value-1", "value-2", "second-system",
                     "second-0", "second-1", "second-2"], order

    for _ in range(8):  # back to the first
        page.driver.switch_to.active_element.send_keys(Keys.SHIFT, Keys.TAB)
    assert focus(page.driver)[0] == "source"
    page.driver.switch_to.active_element.send_keys(Keys.ARROW_DOWN)  # RGB -> CMY
    page.driver.switch_to.active_element.send_keys(Keys.TAB)
    page.driver.switch_to.active_element.send_keys(Keys.ARROW_DOWN)  # L*a*b* -> L*u*v*
    for text in ["10", "20", "30"]:
        page.driver.switch_to.active_element.send_keys(Keys.TAB)
        page.driver.switch_to.active_element.send_keys(Keys.CONTROL, "a")
        page.driver.switch_to.active_element.send_keys(text)
    assert page.text("label-0") == "C", "the fields are labelled by the source's value names"
    expected = tool_says(tool, ["CMY", "Luv", "10", "20", "30"])
    assert page.result_text() == expected, page.result_text()
    role = page.driver.find_element(By.ID, "result").get_attribute("role")
    assert role == "status", role


def check_accessibility(page, axe):
    source = Path(axe).read_text()
    results = []
    for width, dark in [(320, False), (1280, False), (320, True), (1280, True)]:
        page.load(width, dark)
        page.driver.execute_script(source)
        violations = page.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            axe.run(document, { resultTypes: ['violations'] })
               .then((r) => done(r.violations.map((v) => v.id + ': ' + v.help + ' ' +
                                                  v.nodes.map((n) => n.target).join(' '))),
                     (e) => done(['axe failed: ' + e]));""")
        assert not violations, f"{width} px, {'dark' if dark else 'light'}: {violations}"
        results.append(f"{width} px {'dark' if dark else 'light'}")
    return results


def screenshots(page, folder):
    taken = []
    for width, dark in [(320, False), (1280, False), (320, True), (1280, True)]:
        page.load(width, dark)
        height = page.driver.execute_script("return document.documentElement.scrollHeight")
        page.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
        path = folder / f"page-{width}{'-dark' if dark else ''}.png"
        page.driver.save_screenshot(str(path))
        page.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        # Readable at that width: nothing wider than the window.
        overflow = page.driver.execute_script(
            "return document.documentElement.scrollWidth - window.innerWidth")
        assert overflow <= 0, f"{width} px: {overflow} px wider than the window"
        taken.append(path.name)
    return taken


def main():
    site, tool, axe, output = sys.argv[1:5]
    output = Path(output)
    shutil.rmtree(output, ignore_errors=True)
    output.mkdir(parents=True)
    with browse(site) as (driver, url):
        page = Page(driver, url)
        page.load(1280)
        colours = check_colours(page, tool, cases_per_pair=3, seed=38)
        print(f"{colours} colours typed over every pair of systems: the tool's digits")
        differences = check_differences(page, tool, seed=38)
        print(f"{differences} differences: the tool's")
        check_keyboard(page, tool)
        print("the keyboard alone: tab order, focus visible, systems and values, result")
        print("axe-core: no violation at " + ", ".join(check_accessibility(page, axe)))
        print(f"screenshots in {output}: " + ", ".join(screenshots(page, output)))
        errors = [entry for entry in driver.get_log("browser")
                  if entry["level"] == "SEVERE" and "favicon.ico" not in entry["message"]]
        assert not errors, errors
    print("browser test passed")


if __name__ == "__main__":
    main()
