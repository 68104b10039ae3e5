// The classroom page in a real browser: the distribution's Chromium driven
// by Playwright, on `querval --servir` started here on a free loopback port.
//
//   node page_test.mjs QUERVAL_BINARY SHARE_FOLDER SCREENSHOT_FOLDER
//
// Typing a sentence with the keyboard alone shows its boxes and
// classification, and the choice of view shows the tree and the outline; a
// guessed word is marked; a refused sentence and a text past the bounds say
// why; the downloads of boxes and tree are read back; an exercise with one
// mistake has it marked on its box with its test, and one done with the
// keyboard alone is right; the exercise sheet and its key of a list of
// sentences download and read back; the teacher's terms chosen show in the
// drawings and are remembered; a teacher's word needs the code;
// axe-core finds no serious or critical violation (contrast among them) in
// any state; and the page asks for nothing beyond the program. Each state
// is saved as a screenshot.
import { spawn, execFileSync } from "node:child_process";
import { readFileSync, mkdirSync, mkdtempSync, cpSync, rmSync } from "node:fs";
import os from "node:os";
import { createRequire } from "node:module";
import path from "node:path";
import assert from "node:assert/strict";
import { chromium } from "playwright-core";

const require = createRequire(import.meta.url);
const [querval, share, screenshots] = process.argv.slice(2);
mkdirSync(screenshots, { recursive: true });

// On a copy of the files, since the teacher's word is saved into them.
function startServer(folder) {
  const server = spawn(querval, ["-C", folder, "--servir=127.0.0.1:0"], { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve, reject) => {
    let seen = "";
    server.stdout.on("data", (chunk) => {
      seen += chunk;
      const found = seen.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      const code = seen.match(/(\d{4}-\d{4})\n/);
      if (found && code) resolve({ server, url: found[0], code: code[1] });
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

// The exercise's box over the words, chosen with the mouse or a finger.
async function addBox(exercise, words, func, phrase) {
  for (const word of words) await exercise.locator("button.palabra").nth(word).click();
  await exercise.getByLabel("Función").selectOption(func);
  await exercise.getByLabel("Sintagma o parte").selectOption(phrase);
  await exercise.getByRole("button", { name: "Añadir la caja" }).click();
}

// What has the focus: a list's id, a radio button's value, or the text.
async function focused(page) {
  return page.evaluate(() => {
    const element = document.activeElement;
    if (element?.tagName === "SELECT") return element.id;
    if (element?.type === "radio") return "radio:" + element.value;
    return element?.textContent.trim();
  });
}

// Tab until the element named so has the focus.
async function tabTo(page, wanted) {
  for (let presses = 0; presses < 40; presses++) {
    if ((await focused(page)) === wanted) return;
    await page.keyboard.press("Tab");
  }
  assert.fail(wanted + " cannot be reached with Tab");
}

async function downloaded(page, link) {
  await link.focus();
  const [download] = await Promise.all([page.waitForEvent("download"), page.keyboard.press("Enter")]);
  return readFileSync(await download.path(), "latin1");
}

const chromiumPath = execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
const folder = mkdtempSync(path.join(os.tmpdir(), "querval-pagina-"));
cpSync(share, folder, { recursive: true });
const { server, url, code } = await startServer(folder);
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
  const boxes = sentence.locator(".imagen-cajas");
  assert.match(await boxes.getAttribute("alt"), /^Análisis escolar en cajas: \[O/);
  await page.waitForFunction(() => document.querySelector(".imagen-cajas").naturalWidth > 0);
  assert.match(decodeURIComponent(await boxes.getAttribute("src")), />Suj: SN</);
  assert.ok(await sentence.locator(".imagen-programa").isVisible(), "the program's own tree");
  assert.ok(!(await sentence.locator(".esquema").isVisible()), "the outline waits for its view");
  await checkState(page, "analysed");

  for (const [format, start, text] of [
    ["svg", "<?xml", true],
    ["png", "\x89PNG", false],
    ["pdf", "%PDF-", false],
    ["latex", "\\documentclass", true],
  ]) {
    const bytes = await downloaded(page, sentence.locator(`.descargas a[data-formato="${format}"]`));
    assert.ok(bytes.startsWith(start) && (!text || bytes.includes("Suj: SN")), "boxes' " + format + ": " + bytes.slice(0, 20));
  }

  // The views, with the keyboard: the arrows move among them.
  await page.getByRole("button", { name: "Analizar" }).focus();
  await tabTo(page, "radio:cajas");
  await page.keyboard.press("ArrowRight");
  await page.waitForFunction(() => document.querySelector(".imagen-arbol").naturalWidth > 0);
  assert.ok(!(await boxes.isVisible()));
  await checkState(page, "tree");
  for (const [format, start] of [["svg", "<?xml"], ["png", "\x89PNG"], ["pdf", "%PDF-"], ["latex", "\\documentclass"]]) {
    const bytes = await downloaded(page, sentence.locator(`.descargas a[data-formato="${format}"]`));
    assert.ok(bytes.startsWith(start), "tree's " + format + ": " + bytes.slice(0, 20));
  }
  await sentence.getByRole("radio", { name: "Esquema" }).focus();
  await page.keyboard.press("Space");
  assert.match(await sentence.locator(".esquema").textContent(), /^oración +O +El perro ladra/);
  await checkState(page, "outline");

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

  // An exercise with one mistake: "en el estanque" as a CD.
  await page.setViewportSize({ width: 820, height: 1100 });
  await page.getByRole("textbox", { name: "Frase", exact: true }).fill("Los patos nadan en el estanque.");
  await page.getByRole("button", { name: "Hacer el ejercicio" }).click();
  const exercise = page.locator("section.ejercicio");
  await exercise.waitFor();
  await checkState(page, "exercise-empty");
  // What the boxes cannot be is told before anything is sent.
  const warning = exercise.locator(".aviso");
  await addBox(exercise, [0, 1], "Suj", "SN");
  await addBox(exercise, [0], "", "Det");
  await exercise.getByRole("button", { name: "Corregir" }).click();
  assert.equal(await warning.textContent(), "«patos» no está en ninguna de las cajas dentro de Suj:SN.");
  await addBox(exercise, [1, 2], "", "SN");
  assert.match(await warning.textContent(), /^Esa caja se cruza con la de «Los patos»/);
  for (const word of [1, 2]) await exercise.locator("button.palabra").nth(word).click();  // chosen no more
  await addBox(exercise, [0, 2], "CD", "SN");
  assert.equal(await warning.textContent(), "Las palabras de una caja van seguidas.");
  await exercise.locator("button.palabra").nth(0).click();
  await exercise.locator("button.palabra").nth(2).click();
  assert.equal(await exercise.getByRole("listitem").count(), 2);
  for (const [words, func, phrase] of [
    [[1], "", "N"], [[2, 3, 4, 5], "PV", "SV"], [[2], "", "N"],
    [[3, 4, 5], "CD", "SP"], [[3], "", "E"], [[4, 5], "Térm", "SN"], [[4], "", "Det"], [[5], "", "N"]]) {
    await addBox(exercise, words, func, phrase);
  }
  assert.equal(await exercise.getByRole("listitem").count(), 10);
  await exercise.getByRole("button", { name: "Pista" }).click();
  await exercise.locator(".pistas li").first().waitFor();
  assert.match(await exercise.locator(".pistas li").first().textContent(), /nadan/);
  await checkState(page, "exercise-built");
  await exercise.getByRole("button", { name: "Corregir" }).click();
  await exercise.locator(".correccion").waitFor();
  assert.match(await exercise.locator(".nota").textContent(), /Nota: 9 de 10/);
  const mistakes = exercise.locator(".errores > li");
  assert.equal(await mistakes.count(), 1);
  assert.match(await mistakes.first().textContent(), /CD: SP sobre «en el estanque»: función: has puesto CD:SP y QUERVAL pone CC:SP/);
  assert.match(await mistakes.first().locator(".prueba").textContent(), /^Prueba: .*Los patos nadan allí/);
  const marked = exercise.getByRole("listitem", { name: "Caja CD: SP sobre «en el estanque»" });
  assert.ok((await marked.getAttribute("class")).includes("con-error"));
  assert.equal(await marked.getAttribute("aria-describedby"), "error-1");
  await checkState(page, "exercise-corrected");

  // The same page on a tablet's width.
  await page.setViewportSize({ width: 768, height: 1024 });
  await checkState(page, "exercise-tablet");

  // An exercise with the keyboard alone.
  await page.getByRole("textbox", { name: "Frase", exact: true }).fill("Juan come.");
  await page.getByRole("button", { name: "Hacer el ejercicio" }).focus();
  await page.keyboard.press("Enter");
  await page.locator("section.ejercicio").waitFor();
  for (const [word, func, phrase] of [["Juan", "Suj", "SN"], ["come", "PV", "SV"], ["Juan", "", "N"], ["come", "", "N"]]) {
    await tabTo(page, word);
    await page.keyboard.press("Space");
    await tabTo(page, "funcion");
    await page.keyboard.press("Home");
    if (func) await page.keyboard.type(func);
    await page.keyboard.press("Tab");
    await page.keyboard.press("Home");
    if (phrase !== "SN") await page.keyboard.type(phrase);
    await tabTo(page, "Añadir la caja");
    await page.keyboard.press("Enter");
  }
  await tabTo(page, "Corregir");
  await page.keyboard.press("Enter");
  await page.locator("section.ejercicio .correccion").waitFor();
  assert.match(await page.locator(".nota").textContent(), /^Sin errores\. Nota: 10 de 10/);
  await checkState(page, "exercise-keyboard");

  // The teacher's terms: chosen in the list, which shows the sentence again
  // in them, and remembered by the browser; the bracket line keeps the
  // conventions' labels.
  const termsList = page.getByRole("combobox", { name: "Términos", exact: true });
  assert.deepEqual(await termsList.locator("option").allTextContents(), ["convenciones", "rae", "tradicional", "funcionalista"]);
  await analyse(page, "Mi abuelo coge el abrigo.");
  const boxesShown = async () => decodeURIComponent(await page.locator(".imagen-cajas").getAttribute("src"));
  assert.match(await boxesShown(), />CD: SN</);
  await termsList.selectOption("tradicional");
  await page.waitForFunction(() => decodeURIComponent(document.querySelector(".imagen-cajas")?.src ?? "").includes(">OD: SN<"));
  await page.reload();
  await page.waitForFunction(() => document.getElementById("terminos").options.length > 0);
  assert.equal(await termsList.inputValue(), "tradicional");
  await analyse(page, "Mi abuelo coge el abrigo.");
  assert.match(await boxesShown(), />OD: SN</);
  assert.match(await page.locator(".corchetes").textContent(), /\[CD:SN \[Det el\] \[N abrigo\]\]/);
  assert.match(await page.locator(".esquema").textContent(), /objeto directo/);
  const termsBoxes = await downloaded(page, page.locator('.descargas a[data-formato="latex"]'));
  assert.ok(termsBoxes.includes("OD: SN"), "the boxes' LaTeX in the terms chosen");
  await page.getByRole("radio", { name: "Árbol" }).check();
  await page.waitForFunction(() => decodeURIComponent(document.querySelector(".imagen-arbol")?.src ?? "").includes(">OD"));
  await checkState(page, "terms");
  await termsList.selectOption("convenciones");
  await page.waitForFunction(() => decodeURIComponent(document.querySelector(".imagen-cajas")?.src ?? "").includes(">CD: SN<"));

  // The exercise sheet and its key of a list of sentences, with the keyboard.
  const sheetStatus = page.locator("#estado-hoja");
  await page.getByRole("button", { name: "Hoja en PDF" }).focus();
  await page.keyboard.press("Enter");
  assert.match(await sheetStatus.textContent(), /^Escribe primero las frases/);
  const sheetLines = page.getByRole("textbox", { name: "Frases de la hoja, una en cada línea" });
  await sheetLines.focus();
  await page.keyboard.type("Los patos nadan en el estanque.");
  await page.keyboard.press("Enter");
  await page.keyboard.type("Mi hermana es muy alta.");
  await page.keyboard.press("Tab");
  await tabTo(page, "Hoja en PDF");
  const [sheetDownload] = await Promise.all([page.waitForEvent("download"), page.keyboard.press("Enter")]);
  assert.equal(sheetDownload.suggestedFilename(), "hoja.pdf");
  const sheetText = execFileSync("pdftotext", ["-enc", "UTF-8", await sheetDownload.path(), "-"], { encoding: "utf8" });
  assert.match(sheetText, /1\. Los patos nadan en el estanque\.[^]*2\. Mi hermana es muy alta\./);
  assert.doesNotMatch(sheetText, /Suj:/, "the sheet gives no answer");
  await page.waitForFunction(() => document.getElementById("estado-hoja").textContent.includes("lista"));
  await checkState(page, "sheet");
  const key = await downloaded(page, page.getByRole("button", { name: "Clave en LaTeX" }));
  assert.ok(key.startsWith("\\documentclass") && key.includes("Suj: SN"), "the key in LaTeX: " + key.slice(0, 40));
  await sheetLines.fill("Se me olvidó el libro.");
  await page.getByRole("button", { name: "Clave en PDF" }).click();
  await page.waitForFunction(() => document.getElementById("estado-hoja").classList.contains("error"));
  assert.match(await sheetStatus.textContent(), /ninguna de esas frases/);
  await checkState(page, "sheet-refused");

  // The teacher's word: refused without the code, then saved and known.
  await page.getByText("Añadir una palabra al vocabulario (profesor)").click();
  await page.getByLabel("Código del profesor").fill("0000-0000");
  await page.getByLabel("Palabra", { exact: true }).fill("zorrito");
  await page.getByRole("button", { name: "Añadir la palabra" }).click();
  await page.waitForFunction(() => document.getElementById("estado-palabra").textContent !== "");
  assert.match(await page.locator("#estado-palabra").textContent(), /código del profesor/);
  await page.getByLabel("Código del profesor").fill(code);
  await page.getByRole("button", { name: "Añadir la palabra" }).click();
  await page.waitForFunction(() => document.getElementById("estado-palabra").textContent.includes("grabado"));
  assert.match(readFileSync(path.join(folder, "analisis.len"), "latin1"), /sust\("zorrito"\)/);
  await checkState(page, "teachers-word");

  assert.deepEqual(outside, [], "requests beyond the program");
  console.log("the classroom page: every state checked; screenshots in " + screenshots);
} finally {
  await browser.close();
  const stopped = new Promise((resolve) => server.on("exit", resolve));
  server.kill("SIGTERM");
  assert.equal(await stopped, 0, "querval --servir after SIGTERM");
  rmSync(folder, { recursive: true, force: true });
}
