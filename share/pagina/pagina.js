"use strict";

// The classroom page: the sentence is sent to the program's API and each
// sentence of the answer is shown from the page's template; in the
// exercise the pupil builds the analysis as boxes, which the program
// corrects. Nothing about the pupil leaves the page but the analysis sent
// to be corrected.

const formulario = document.getElementById("formulario");
const campo = document.getElementById("frase");
const estado = document.getElementById("estado");
const resultados = document.getElementById("resultados");
const plantilla = document.getElementById("plantilla-frase");
const plantillaEjercicio = document.getElementById("plantilla-ejercicio");

const terminos = document.getElementById("terminos");
const GUARDADO_DE_TERMINOS = "querval.terminos";

const NOMBRES_DE_FORMATO = { svg: "SVG", png: "PNG", pdf: "PDF", latex: "LaTeX" };
const EXTENSIONES = { svg: "svg", png: "png", pdf: "pdf", latex: "tex" };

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

// The test's *words* of the sentence in italics, as the command line marks them.
function conCursivas(elemento, texto) {
  texto.split("*").forEach((trozo, i) => {
    if (i % 2 === 0) {
      elemento.append(trozo);
    } else {
      const cursiva = document.createElement("em");
      cursiva.textContent = trozo;
      elemento.appendChild(cursiva);
    }
  });
}

// The teacher's terms chosen on the page go with every request that shows
// labels; the bracket line and the exercise keep the conventions' labels.
function conTerminos(peticion) {
  return terminos.value ? { ...peticion, terminos: terminos.value } : peticion;
}

async function pedir(ruta, cuerpo) {
  let respuesta;
  try {
    respuesta = await fetch(ruta, {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify(cuerpo),
    });
  } catch (fallo) {
    return { ok: false, cuerpo: { error: "No hay respuesta del programa: ¿sigue abierto?" } };
  }
  return { ok: respuesta.ok, cuerpo: await respuesta.json() };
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

// The downloads of the drawing shown, in the formats the program draws it in.
function mostrarDescargas(seccion, respuesta, dibujo) {
  const lista = seccion.querySelector(".descargas ul");
  lista.replaceChildren();
  for (const formato of respuesta.descargas[dibujo]) {
    const enlace = document.createElement("a");
    enlace.dataset.formato = formato;
    enlace.download = (dibujo === "cajas" ? "cajas." : "arbol.") + EXTENSIONES[formato];
    enlace.href = "api/imagen?" + new URLSearchParams(conTerminos({ dibujo, formato, frase: respuesta.frase }));
    enlace.textContent = NOMBRES_DE_FORMATO[formato];
    enlace.setAttribute("aria-label", NOMBRES_DE_FORMATO[formato] + (dibujo === "cajas" ? " de las cajas" : " del árbol"));
    const elemento = document.createElement("li");
    elemento.appendChild(enlace);
    lista.appendChild(elemento);
  }
}

// Boxes, tree or outline: one at a time, the downloads those of the drawing.
function elegirVista(seccion, respuesta, vista) {
  seccion.querySelector(".dibujo.cajas").hidden = vista !== "cajas";
  seccion.querySelector(".dibujo.arbol").hidden = vista !== "arbol";
  seccion.querySelector(".esquema").hidden = vista !== "esquema";
  const arbol = seccion.querySelector(".imagen-arbol");
  if (vista === "arbol" && !arbol.src) {
    mostrarImagen(arbol, dataUrlDeSvg(respuesta.arbol_escolar), "Árbol del análisis escolar: " + respuesta.corchetes);
  }
  mostrarDescargas(seccion, respuesta, vista === "arbol" ? "arbol" : "cajas");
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
  seccion.querySelector(".analisis").hidden = !respuesta.corchetes;
  if (respuesta.corchetes) {
    seccion.querySelector(".corchetes").textContent = respuesta.corchetes;
    seccion.querySelector(".esquema").textContent = respuesta.esquema.join("\n");
    mostrarImagen(seccion.querySelector(".imagen-cajas"), dataUrlDeSvg(respuesta.svg),
                  "Análisis escolar en cajas: " + respuesta.corchetes);
    for (const opcion of seccion.querySelectorAll(".vista input")) {
      opcion.name = "vista-" + numero;
      opcion.addEventListener("change", () => elegirVista(seccion, respuesta, opcion.value));
    }
    mostrarDescargas(seccion, respuesta, "cajas");
  }
  const programa = seccion.querySelector(".programa");
  programa.hidden = !respuesta.arbol;
  if (respuesta.arbol) {
    mostrarImagen(seccion.querySelector(".imagen-programa"), dataUrlDeSvg(respuesta.arbol),
                  "Árbol de la gramática del programa para «" + respuesta.frase + "»");
  }
  const cuerpo = seccion.querySelector(".palabras tbody");
  for (const palabra of respuesta.palabras) cuerpo.appendChild(filaDePalabra(palabra));
  resultados.appendChild(parte);
}

async function analizarTexto(texto) {
  anunciar("Analizando…", false);
  const { ok, cuerpo } = await pedir("api/escolar", conTerminos({ frase: texto }));
  resultados.replaceChildren();
  if (!ok) {
    anunciar(cuerpo.error, true);
    return null;
  }
  return cuerpo;
}

// The text last analysed, shown again in the terms chosen next.
let analizado = null;

async function analizar(texto) {
  analizado = texto;
  const frases = await analizarTexto(texto);
  if (!frases) return;
  frases.forEach((frase, i) => mostrarFrase(frase, i + 1, frases.length));
  anunciar(frases.length === 1 ? "Análisis listo." : "Análisis listo: " + frases.length + " frases.", false);
}

// ---- The exercise ----

function etiquetaDeCaja(caja) {
  if (caja.funcion && caja.sintagma) return caja.funcion + ":" + caja.sintagma;
  return caja.funcion || caja.sintagma;
}

function etiquetaMostrada(caja) {
  if (caja.funcion && caja.sintagma) return caja.funcion + ": " + caja.sintagma;
  return caja.funcion || caja.sintagma;
}

// A word of the bracket line, its brackets, backslashes and blanks escaped.
function palabraEscapada(palabra) {
  return palabra.replace(/([\[\]\\ ])/g, "\\$1");
}

const PARTES_DE_PALABRA = new Set(["N", "Det", "E", "Nexo", "Cuant", "MP", "MI", ""]);

function abarca(fuera, dentro) {
  return fuera.desde <= dentro.desde && dentro.hasta <= fuera.hasta;
}

function cruzan(a, b) {
  return a.desde < b.hasta && b.desde < a.hasta && !abarca(a, b) && !abarca(b, a);
}

// A word's part goes inside a phrase over the same words; otherwise the
// box added first holds the other.
function rango(caja) {
  return PARTES_DE_PALABRA.has(caja.sintagma) ? 1 : 0;
}

class Ejercicio {
  constructor(respuesta) {
    this.frase = respuesta.frase;
    this.palabras = respuesta.palabras.map((palabra) => palabra.escrita);
    this.cajas = [];
    this.elegidas = new Set();
    this.pistas = null;
    this.pistasDadas = 0;
    this.errores = [];
    const parte = plantillaEjercicio.content.cloneNode(true);
    this.seccion = parte.querySelector(".ejercicio");
    this.seccion.querySelector(".titulo").textContent = "Ejercicio: " + this.frase;
    this.seccion.setAttribute("aria-label", "Ejercicio: " + this.frase);
    this.cuaderno = this.seccion.querySelector(".cuaderno");
    this.cuaderno.style.setProperty("--columnas", this.palabras.length);
    this.aviso = this.seccion.querySelector(".aviso");
    this.botones = this.palabras.map((palabra, i) => this.botonDePalabra(palabra, i));
    this.seccion.querySelector(".palabras-frase").append(...this.botones);
    this.seccion.querySelector(".anadir").addEventListener("click", () => this.anadirCaja());
    this.seccion.querySelector(".pista").addEventListener("click", () => this.darPista());
    this.seccion.querySelector(".corregir").addEventListener("click", () => this.corregir());
    this.seccion.querySelector(".omitido").addEventListener("change", () => this.olvidarCorreccion());
    resultados.appendChild(parte);
  }

  botonDePalabra(palabra, indice) {
    const boton = document.createElement("button");
    boton.type = "button";
    boton.className = "palabra";
    boton.textContent = palabra;
    boton.setAttribute("aria-pressed", "false");
    boton.style.gridColumn = String(indice + 1);
    boton.addEventListener("click", () => {
      if (this.elegidas.has(indice)) this.elegidas.delete(indice);
      else this.elegidas.add(indice);
      boton.setAttribute("aria-pressed", String(this.elegidas.has(indice)));
    });
    return boton;
  }

  avisar(texto, esError) {
    this.aviso.textContent = texto;
    this.aviso.classList.toggle("error", esError);
  }

  anadirCaja() {
    if (this.elegidas.size === 0) {
      this.avisar("Elige primero las palabras de la caja.", true);
      return;
    }
    const indices = [...this.elegidas].sort((a, b) => a - b);
    const caja = {
      desde: indices[0],
      hasta: indices[indices.length - 1] + 1,
      funcion: this.seccion.querySelector(".funcion").value,
      sintagma: this.seccion.querySelector(".sintagma").value,
    };
    if (!etiquetaDeCaja(caja)) {
      this.avisar("Elige una función o un sintagma.", true);
      return;
    }
    if (indices.length !== caja.hasta - caja.desde) {
      this.avisar("Las palabras de una caja van seguidas.", true);
      return;
    }
    const cruzada = this.cajas.find((otra) => cruzan(otra, caja));
    if (cruzada) {
      this.avisar("Esa caja se cruza con la de «" + this.palabrasDe(cruzada) + "»: una caja va dentro de otra o al lado.", true);
      return;
    }
    this.cajas.push(caja);
    this.elegidas.clear();
    for (const boton of this.botones) boton.setAttribute("aria-pressed", "false");
    this.olvidarCorreccion();
    this.avisar("Caja " + etiquetaMostrada(caja) + " añadida sobre «" + this.palabrasDe(caja) + "».", false);
  }

  // Whether the box is inside the other one.
  dentro(fuera, caja) {
    if (fuera === caja || !abarca(fuera, caja)) return false;
    if (fuera.desde !== caja.desde || fuera.hasta !== caja.hasta) return true;
    return rango(fuera) < rango(caja) ||
           (rango(fuera) === rango(caja) && this.cajas.indexOf(fuera) < this.cajas.indexOf(caja));
  }

  palabrasDe(caja) {
    return this.palabras.slice(caja.desde, caja.hasta).join(" ");
  }

  // How many of the pupil's boxes hold this one: its row under the words.
  nivel(caja) {
    return this.cajas.filter((otra) => this.dentro(otra, caja)).length;
  }

  dibujarCajas() {
    const lista = this.seccion.querySelector(".cajas");
    lista.replaceChildren();
    const ordenadas = [...this.cajas].sort((a, b) => this.nivel(a) - this.nivel(b) || a.desde - b.desde);
    for (const caja of ordenadas) {
      const elemento = document.createElement("li");
      elemento.className = "caja" + (caja.sintagma === "O" || caja.sintagma.startsWith("PS") ? " oracion" : "");
      elemento.style.gridColumn = caja.desde + 1 + " / " + (caja.hasta + 1);
      elemento.style.gridRow = String(this.nivel(caja) + 2);
      const descripcion = etiquetaMostrada(caja) + " sobre «" + this.palabrasDe(caja) + "»";
      elemento.setAttribute("aria-label", "Caja " + descripcion);
      const etiqueta = document.createElement("span");
      etiqueta.className = "etiqueta";
      etiqueta.textContent = etiquetaMostrada(caja);
      elemento.appendChild(etiqueta);
      const errores = this.errores.filter((error) => error.caja === caja);
      for (const error of errores) {
        const marca = document.createElement("span");
        marca.className = "marca-error";
        marca.textContent = String(error.numero);
        marca.setAttribute("aria-label", "error " + error.numero);
        elemento.appendChild(marca);
      }
      if (errores.length > 0) {
        elemento.classList.add("con-error");
        elemento.setAttribute("aria-describedby", errores.map((error) => "error-" + error.numero).join(" "));
      }
      const quitar = document.createElement("button");
      quitar.type = "button";
      quitar.className = "quitar";
      quitar.textContent = "×";
      quitar.setAttribute("aria-label", "Quitar la caja " + descripcion);
      quitar.addEventListener("click", () => {
        this.cajas.splice(this.cajas.indexOf(caja), 1);
        this.olvidarCorreccion();
        this.avisar("Caja " + descripcion + " quitada.", false);
      });
      elemento.appendChild(quitar);
      lista.appendChild(elemento);
    }
  }

  olvidarCorreccion() {
    this.errores = [];
    this.seccion.querySelector(".correccion").hidden = true;
    this.dibujarCajas();
  }

  // The boxes as a bracket line: each box holds the boxes inside it, or,
  // when it has none, its words; a box with boxes inside must have every
  // one of its words in them.
  corchetes() {
    const omitido = this.seccion.querySelector(".omitido").value;
    const raiz = { desde: 0, hasta: this.palabras.length, etiqueta: "O" };
    const dentroDe = (fuera) => {
      const bajo = (caja) => fuera === raiz || this.dentro(fuera, caja);
      const hijas = this.cajas.filter((caja) => bajo(caja) &&
                                                 !this.cajas.some((media) => bajo(media) && this.dentro(media, caja)));
      return hijas.sort((a, b) => a.desde - b.desde);
    };
    const escribir = (caja, etiqueta) => {
      const hijas = dentroDe(caja);
      const partes = [etiqueta];
      if (caja === raiz && omitido) partes.push("[SO (" + omitido + ")]");
      if (hijas.length === 0) {
        partes.push(...this.palabras.slice(caja.desde, caja.hasta).map(palabraEscapada));
      } else {
        let siguiente = caja.desde;
        for (const hija of hijas) {
          if (hija.desde !== siguiente) throw this.sinCaja(siguiente, hija.desde, etiqueta);
          partes.push(escribir(hija, etiquetaDeCaja(hija)));
          siguiente = hija.hasta;
        }
        if (siguiente !== caja.hasta) throw this.sinCaja(siguiente, caja.hasta, etiqueta);
      }
      return "[" + partes.join(" ") + "]";
    };
    return escribir(raiz, "O");
  }

  sinCaja(desde, hasta, etiqueta) {
    const palabras = this.palabras.slice(desde, hasta).join(" ");
    return new Error(etiqueta === "O" ? "«" + palabras + "» no está en ninguna caja."
                                      : "«" + palabras + "» no está en ninguna de las cajas dentro de " + etiqueta + ".");
  }

  async darPista() {
    if (!this.pistas) {
      const { ok, cuerpo } = await pedir("api/pistas", { frase: this.frase });
      if (!ok) {
        this.avisar(cuerpo.error, true);
        return;
      }
      this.pistas = cuerpo.pistas;
    }
    if (this.pistasDadas >= this.pistas.length) {
      this.avisar("No quedan más pistas.", false);
      return;
    }
    const elemento = document.createElement("li");
    conCursivas(elemento, this.pistas[this.pistasDadas++]);
    this.seccion.querySelector(".pistas").appendChild(elemento);
    this.avisar("Pista " + this.pistasDadas + ": " + elemento.textContent, false);
  }

  // The pupil's box a mistake is about: the one over its words, or over
  // the pupil's words of a boundary.
  cajaDe(error) {
    const sobre = (desde, hasta) => this.cajas.find((caja) => caja.desde === desde && caja.hasta === hasta &&
                                                              etiquetaDeCaja(caja) === error.alumno);
    return sobre(error.desde, error.hasta) || sobre(error.alumno_desde, error.alumno_hasta) ||
           this.cajas.find((caja) => caja.desde === error.alumno_desde && caja.hasta === error.alumno_hasta) ||
           this.cajas.find((caja) => caja.desde === error.desde && caja.hasta === error.hasta) || null;
  }

  async corregir() {
    let analisis;
    try {
      analisis = this.corchetes();
    } catch (fallo) {
      this.avisar(fallo.message, true);
      return;
    }
    const { ok, cuerpo } = await pedir("api/corregir", { frase: this.frase, analisis });
    if (!ok) {
      this.avisar(cuerpo.error, true);
      return;
    }
    const clave = cuerpo.clave_del_programa ? "QUERVAL" : "la clave";
    this.errores = cuerpo.errores.map((error, i) => ({ ...error, numero: i + 1, caja: this.cajaDe(error) }));
    const lista = this.seccion.querySelector(".errores");
    lista.replaceChildren();
    for (const error of this.errores) lista.appendChild(this.elementoDeError(error, clave));
    const nota = "Nota: " + cuerpo.nota.texto + " (" +
                 cuerpo.nota.partes.map((parte) => parte.nombre + " " + parte.puntos + " de " + parte.de).join("; ") + ")";
    this.seccion.querySelector(".nota").textContent =
        (this.errores.length === 0 ? "Sin errores. " : "") + nota +
        (cuerpo.clave_del_programa && this.errores.length > 0 ? ". Es el análisis de QUERVAL, que puede equivocarse." : "");
    this.seccion.querySelector(".correccion").hidden = false;
    this.dibujarCajas();
    this.avisar(this.errores.length === 0 ? "Corregido: sin errores." : "Corregido: " + this.errores.length +
                (this.errores.length === 1 ? " error." : " errores."), false);
  }

  elementoDeError(error, clave) {
    const elemento = document.createElement("li");
    elemento.id = "error-" + error.numero;
    const texto = document.createElement("p");
    const donde = error.caja ? "Caja " + etiquetaMostrada(error.caja) + " sobre «" + this.palabrasDe(error.caja) + "»: "
                             : "«" + error.palabras + "»: ";
    let que;
    if (error.tipo === "falta") que = "falta " + error.clave;
    else if (error.tipo === "sobra") que = "sobra " + error.alumno + ": " + clave + " no lo tiene";
    else if (error.tipo.startsWith("límite")) {
      que = error.tipo + " de " + error.etiqueta + ": has puesto «" + error.alumno + "» y " + clave + " pone «" +
            error.clave + "»";
    } else que = error.tipo + ": has puesto " + error.alumno + " y " + clave + " pone " + error.clave;
    texto.textContent = donde + que;
    elemento.appendChild(texto);
    if (error.prueba) {
      const prueba = document.createElement("p");
      prueba.className = "prueba";
      prueba.append("Prueba: ");
      conCursivas(prueba, error.prueba);
      elemento.appendChild(prueba);
    }
    if (error.consultar) {
      const consulta = document.createElement("p");
      consulta.textContent = "A consultar con el profesor: QUERVAL supuso la categoría de una de estas palabras.";
      elemento.appendChild(consulta);
    }
    return elemento;
  }
}

async function ejercitar(texto) {
  analizado = null;
  const frases = await analizarTexto(texto);
  if (!frases) return;
  if (frases.length !== 1) {
    anunciar("El ejercicio es de una frase cada vez.", true);
    return;
  }
  new Ejercicio(frases[0]);
  anunciar("Ejercicio listo: elige las palabras de la primera caja.", false);
}

formulario.addEventListener("submit", (evento) => {
  evento.preventDefault();
  const texto = campo.value.trim();
  if (texto) analizar(texto);
});

document.getElementById("ejercitar").addEventListener("click", () => {
  const texto = campo.value.trim();
  if (texto) ejercitar(texto);
  else anunciar("Escribe primero la frase del ejercicio.", true);
});

// ---- The terms ----

// The profiles the program offers, the one this browser chose last selected.
async function cargarTerminos() {
  let perfiles;
  try {
    perfiles = await (await fetch("api/terminos")).json();
  } catch (fallo) {
    return;
  }
  for (const nombre of perfiles.perfiles) terminos.add(new Option(nombre, nombre));
  const guardado = localStorage.getItem(GUARDADO_DE_TERMINOS);
  terminos.value = perfiles.perfiles.includes(guardado) ? guardado : perfiles.inicial;
}

terminos.addEventListener("change", () => {
  localStorage.setItem(GUARDADO_DE_TERMINOS, terminos.value);
  if (analizado) analizar(analizado);
});

cargarTerminos();

// ---- The exercise sheets ----

// The sheet or its key of the field's lines, downloaded as the file the
// program names; what the program refuses is told under the buttons.
async function descargarHoja(formato, clave) {
  const aviso = document.getElementById("estado-hoja");
  const frases = document.getElementById("frases-hoja").value.split("\n").filter((linea) => linea.trim());
  const avisar = (texto, esError) => {
    aviso.textContent = texto;
    aviso.classList.toggle("error", esError);
  };
  if (frases.length === 0) {
    avisar("Escribe primero las frases de la hoja, una en cada línea.", true);
    return;
  }
  const que = (clave ? "La clave" : "La hoja") + " en " + NOMBRES_DE_FORMATO[formato];
  avisar("Preparando " + que.toLowerCase() + "…", false);
  let respuesta;
  try {
    respuesta = await fetch("api/hoja", {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify(conTerminos({ frases, formato, clave })),
    });
  } catch (fallo) {
    avisar("No hay respuesta del programa: ¿sigue abierto?", true);
    return;
  }
  if (!respuesta.ok) {
    avisar((await respuesta.json()).error, true);
    return;
  }
  const nombre = /filename="([^"]+)"/.exec(respuesta.headers.get("Content-Disposition") || "");
  const enlace = document.createElement("a");
  enlace.href = URL.createObjectURL(await respuesta.blob());
  enlace.download = nombre ? nombre[1] : "hoja";
  document.body.appendChild(enlace);
  enlace.click();
  enlace.remove();
  setTimeout(() => URL.revokeObjectURL(enlace.href), 60000);
  avisar(que + " está lista: " + enlace.download + ".", false);
}

for (const boton of document.querySelectorAll("#formulario-hoja button")) {
  boton.addEventListener("click", () => descargarHoja(boton.dataset.formato, boton.dataset.clave === "true"));
}

// ---- The teacher's words ----

document.getElementById("formulario-palabra").addEventListener("submit", async (evento) => {
  evento.preventDefault();
  const aviso = document.getElementById("estado-palabra");
  const palabra = document.getElementById("palabra-nueva").value.trim();
  const { ok, cuerpo } = await pedir("api/palabra", {
    codigo: document.getElementById("codigo").value.trim(),
    palabra,
    categoria: document.getElementById("categoria-nueva").value,
  });
  aviso.textContent = ok ? "«" + palabra + "» está ya en el vocabulario, grabado." : cuerpo.error;
  aviso.classList.toggle("error", !ok);
});
