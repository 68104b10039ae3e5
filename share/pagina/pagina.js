"use strict";

// The classroom page: the sentence is sent to the program's API and each
// sentence of the answer is shown from the page's template.

const formulario = document.getElementById("formulario");
const campo = document.getElementById("frase");
const estado = document.getElementById("estado");
const resultados = document.getElementById("resultados");
const plantilla = document.getElementById("plantilla-frase");

function dataUrlDeSvg(svg) {
  return "data:image/svg+xml;charset=utf-8," + encodeURIComponent(svg);
}

function anunciar(texto, esError) {
  estado.textContent = texto;
  estado.classList.toggle("error", esError);
}

function filaDePalabra(palabra) {
  const fila = document.createElement("tr");
  const escrita = palabra.supuesta ? palabra.escrita + " (supuesta)" : palabra.escrita;
  for (const texto of [escrita, palabra.leida, palabra.categoria]) {
    const celda = document.createElement("td");
    celda.textContent = texto;
    fila.appendChild(celda);
  }
  if (palabra.supuesta) fila.classList.add("supuesta");
  return fila;
}

function mostrarFrase(respuesta, numero, total) {
  const parte = plantilla.content.cloneNode(true);
  const seccion = parte.querySelector(".frase");
  const titulo = total > 1 ? "Frase " + numero + ": " + respuesta.frase : respuesta.frase;
  seccion.querySelector(".titulo").textContent = titulo;
  seccion.setAttribute("aria-label", titulo);
  const motivo = seccion.querySelector(".motivo");
  motivo.textContent = respuesta.motivo ? "No se analiza: " + respuesta.motivo : "";
  motivo.hidden = !respuesta.motivo;
  seccion.querySelector(".clasificacion").textContent = "Clasificación: " + respuesta.clasificacion;
  const corchetes = seccion.querySelector(".corchetes");
  corchetes.textContent = respuesta.corchetes || "";
  const esquema = seccion.querySelector(".esquema");
  esquema.textContent = respuesta.esquema.join("\n");
  const escolar = seccion.querySelector(".imagen-escolar");
  if (respuesta.svg) {
    escolar.src = dataUrlDeSvg(respuesta.svg);
    escolar.alt = "Árbol del análisis escolar: " + respuesta.corchetes;
  }
  for (const elemento of [corchetes, esquema, seccion.querySelector(".dibujo.escolar"),
                          seccion.querySelector(".descargas")]) {
    elemento.hidden = !respuesta.corchetes;
  }
  for (const titulo3 of seccion.querySelectorAll("h3")) {
    if (titulo3.textContent === "Análisis" || titulo3.textContent === "Esquema") titulo3.hidden = !respuesta.corchetes;
  }
  const programa = seccion.querySelector(".programa");
  programa.hidden = !respuesta.arbol;
  if (respuesta.arbol) {
    const imagen = seccion.querySelector(".imagen-programa");
    imagen.src = dataUrlDeSvg(respuesta.arbol);
    imagen.alt = "Árbol de la gramática del programa para «" + respuesta.frase + "»";
  }
  const cuerpo = seccion.querySelector(".palabras tbody");
  for (const palabra of respuesta.palabras) cuerpo.appendChild(filaDePalabra(palabra));
  for (const enlace of seccion.querySelectorAll(".descargas a")) {
    const formato = enlace.dataset.formato;
    enlace.href = "api/imagen?formato=" + formato + "&frase=" + encodeURIComponent(respuesta.frase);
  }
  resultados.appendChild(parte);
}

async function analizar(texto) {
  anunciar("Analizando…", false);
  let respuesta;
  try {
    respuesta = await fetch("api/escolar", {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify({ frase: texto }),
    });
  } catch (fallo) {
    anunciar("No hay respuesta del programa: ¿sigue abierto?", true);
    return;
  }
  const cuerpo = await respuesta.json();
  resultados.replaceChildren();
  if (!respuesta.ok) {
    anunciar(cuerpo.error, true);
    return;
  }
  cuerpo.forEach((frase, i) => mostrarFrase(frase, i + 1, cuerpo.length));
  anunciar(cuerpo.length === 1 ? "Análisis listo." : "Análisis listo: " + cuerpo.length + " frases.", false);
}

formulario.addEventListener("submit", (evento) => {
  evento.preventDefault();
  const texto = campo.value.trim();
  if (texto) analizar(texto);
});
