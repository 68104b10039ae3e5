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

// The pictures at one and a half times their natural size, as far as the
// page's width allows, so that the labels read from the back of the class.
function mostrarImagen(imagen, origen, texto) {
  imagen.onload = () => {
    imagen.style.width = Math.round(imagen.naturalWidth * 1.5) + "px";
  };
  imagen.src = origen;
  imagen.alt = texto;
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
  const analisis = seccion.querySelector(".analisis");
  analisis.hidden = !respuesta.corchetes;
  seccion.querySelector(".descargas").hidden = !respuesta.corchetes;
  if (respuesta.corchetes) {
    seccion.querySelector(".corchetes").textContent = respuesta.corchetes;
    seccion.querySelector(".esquema").textContent = respuesta.esquema.join("\n");
    mostrarImagen(seccion.querySelector(".imagen-escolar"), dataUrlDeSvg(respuesta.svg),
                  "Análisis escolar: " + respuesta.corchetes);
    const interruptor = seccion.querySelector(".ver-arbol");
    interruptor.addEventListener("change", () => {
      seccion.querySelector(".arbol-y-esquema").hidden = !interruptor.checked;
      const arbol = seccion.querySelector(".imagen-arbol");
      if (interruptor.checked && !arbol.src) {
        mostrarImagen(arbol, "api/imagen?formato=svg&frase=" + encodeURIComponent(respuesta.frase),
                      "Árbol del análisis escolar: " + respuesta.corchetes);
      }
    });
  }
  const programa = seccion.querySelector(".programa");
  programa.hidden = !respuesta.arbol;
  if (respuesta.arbol) {
    mostrarImagen(seccion.querySelector(".imagen-programa"), dataUrlDeSvg(respuesta.arbol),
                  "Árbol de la gramática del programa para «" + respuesta.frase + "»");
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
