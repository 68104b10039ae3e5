// The classroom page in a real browser: the distribution's Chromium driven
// by Playwright, on `querval --servir` started here on a free loopback port.
//
//   node page_test.mjs QUERVAL_BINARY SHARE_FOLDER SCREENSHOT_FOLDER
//
// Typing a sentence with the keyboard alone shows its analysis and
// classification, and the switch shows the tree and the outline; a guessed
// word is marked; a refused sentence and a text
// past the bounds say why; the downloads are read back; axe-core finds no
// serious or critical violation (contrast among them) in any state; and the
// page asks for nothing beyond the program. Each state is saved as a
// screenshot.
import { spawn, execFileSync } from "node:child_process";
import { readFileSync, mkdirSync } from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import assert from "node:assert/strict";
import { chromium } from "playwright-core";

const require = createRequire(import.meta.url);
const [querval, share, screenshots] = process.argv.slice(2);
mkdirSync(screenshots, { recursive: true });

function startServer() {
  const server = spawn(querval, ["-C", share, "--servir=127.0.0.1:0"], { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve, reject) => {
    let seen = "";
    server.stdout.on("data", (chunk) => {
      seen += chunk;
      const found = seen.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (found) resolve({ server, url: found[0] });
    });
    server.on("exit", (status) => reject(new Error("querval --servir ended with " + status + ": " + seen)));
  });
}

async function seriousViolations(page) {
  await page.addScriptTag({ path: require.resolve("axe-core/axe.min.js") });
  const results = await page.evaluate(() => globalThis.axe.run());
  return results.violations
    .filter((violation) => violation.impact === "serious" || violation.impact === "critical")
    .map((violation) => violation.id + ": " + violation.nodes.map((node) => node.target.join(" ")).join(", "));
}

async function checkState(page, name) {
  await page.screenshot({ path: path.join(screenshots, name + ".png"), fullPage: true });
  assert.deepEqual(await seriousViolations(page), [], name + ": axe-core");
}

// Tab from the top of the page until the sentence field has the focus.
async function tabToField(page) {
  for (let presses = 0; presses < 10; presses++) {
    if (await page.evaluate(() => document.activeElement?.id === "frase")) return;
    await page.keyboard.press("Tab");
  }
  assert.fail("the sentence field cannot be reached with Tab");
}

// Types the text with the keyboard (or, for a long one, fills it in) and
// sends it with Tab and Enter.
async function analyse(page, text, typed = true) {
  const field = page.getByRole("textbox", { name: "Frase", exact: true });
  await field.fill(typed ? "" : text);
  await tabToField(page);
  if (typed) await page.keyboard.type(text);
  await page.keyboard.press("Tab");
  assert.equal(await page.evaluate(() => document.activeElement?.textContent), "Analizar");
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => !document.getElementById("estado").textContent.startsWith("Analizando"));
}

const chromiumPath = execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
const { server, url } = await startServer();
const browser = await chromium.launch({
  executablePath: chromiumPath,
  args: process.getuid() === 0 ? ["--no-sandbox"] : [],
});
try {
  const context = await browser.newContext({ acceptDownloads: true, viewport: { width: 820, height: 1100 } });
  const page = await context.newPage();
  const outside = [];
  await page.route("**/*", (route) => {
    if (route.request().url().startsWith(url) || route.request().url().startsWith("data:")) return route.continue();
    outside.push(route.request().url());
    return route.abort();
  });
  await page.goto(url);
  await checkState(page, "empty");

  await analyse(page, "El perro ladra.");
  const sentence = page.locator("section.frase");
  assert.equal(await sentence.count(), 1);
  assert.match(await sentence.locator(".clasificacion").textContent(), /^Clasificación: .*enunciativa afirmativa/);
  assert.equal(await sentence.locator(".corchetes").textContent(), "[O [Suj:SN [Det El] [N perro]] [PV:SV [N ladra]]]");
  assert.equal(await sentence.locator(".palabras tbody tr").count(), 3);
  assert.match(await sentence.locator(".imagen-escolar").getAttribute("alt"), /^Análisis escolar: \[O/);
  assert.ok(await sentence.locator(".imagen-programa").isVisible(), "the program's own tree");
  assert.ok(!(await sentence.locator(".esquema").isVisible()), "the outline waits for the switch");
  await checkState(page, "analysed");

  // The switch, with the keyboard: Tab from the button reaches it first.
  await page.keyboard.press("Tab");
  assert.equal(await page.evaluate(() => document.activeElement?.getAttribute("role")), "switch");
  await page.keyboard.press("Space");
  assert.match(await sentence.locator(".esquema").textContent(), /^oración +O +El perro ladra/);
  await page.waitForFunction(() => document.querySelector(".imagen-arbol").naturalWidth > 0);
  await checkState(page, "tree-and-outline");

  for (const [format, start] of [["svg", "<?xml"], ["pdf", "%PDF-"], ["latex", "\\documentclass"]]) {
    const link = sentence.locator(`.descargas a[data-formato="${format}"]`);
    await link.focus();
    const [download] = await Promise.all([page.waitForEvent("download"), page.keyboard.press("Enter")]);
    const bytes = readFileSync(await download.path(), "latin1");
    assert.ok(bytes.startsWith(start), format + " download: " + bytes.slice(0, 20));
  }

  await analyse(page, "Xilófonos pastan.");
  const guessed = page.locator("tr.supuesta");
  assert.equal(await guessed.count(), 2);
  assert.match(await guessed.first().textContent(), /Xilófonos \(supuesta\)/);
  await checkState(page, "guessed");

  await analyse(page, "Porque llueve mucho.");
  assert.match(await page.locator(".motivo").textContent(), /^No se analiza: /);
  assert.ok(!(await page.locator(".corchetes").isVisible()));
  await checkState(page, "refused");

  await analyse(page, "perro ".repeat(900), false);
  assert.match(await page.locator("#estado").textContent(), /4000 caracteres/);
  assert.equal(await page.locator("section.frase").count(), 0);
  await checkState(page, "too-long");

  await page.setViewportSize({ width: 1920, height: 1080 });
  await analyse(page, "Mi abuelo coge el abrigo.");
  await checkState(page, "projector");

  assert.deepEqual(outside, [], "requests beyond the program");
  console.log("the classroom page: every state checked; screenshots in " + screenshots);
} finally {
  await browser.close();
  const stopped = new Promise((resolve) => server.on("exit", resolve));
  server.kill("SIGTERM");
  assert.equal(await stopped, 0, "querval --servir after SIGTERM");
}
