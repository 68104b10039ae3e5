// The main menu: its entries in list order (the entry number is the choice
// that popupMenu returns, 0 meaning Esc) and where and how it is shown.
#pragma once

#include "console/cp437.h"
#include "widgets/popup_menu.h"

namespace querval {

inline constexpr std::string_view kMainMenuEntries[] = {
    "  ANALIZAR  "_cp437,    //  1 analyse sentences
    "  Cargar "_cp437,       //  2 load the vocabulary file
    "  Borrar "_cp437,       //  3 remove every word from memory
    "  Mostrar "_cp437,      //  4 list the vocabulary
    "  Actualizar "_cp437,   //  5 add words
    "  Grabar"_cp437,        //  6 save the vocabulary with a backup
    "  ----------- "_cp437,  //  7 separator: no command
    "  Editar"_cp437,        //  8 edit the vocabulary file as text
    "  ----------- "_cp437,  //  9 separator: no command
    "  Tutorial"_cp437,      // 10 show the tutorial
    "  Ayuda  "_cp437,       // 11 show the help text
    "  SALIR"_cp437,         // 12 end the program after confirmation
};

inline constexpr int kMainMenuRow = 2;
inline constexpr int kMainMenuCol = 2;
inline constexpr Attr kMainMenuAttr = 0x70;
inline constexpr Attr kMainMenuFrameAttr = 0x4F;
inline constexpr std::string_view kMainMenuTitle = "VOCABULARIO";
inline constexpr int kMainMenuStartEntry = 2;  // "  Cargar ", every time the menu opens

}  // namespace querval
