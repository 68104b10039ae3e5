/*
 * Runs a choice from a list as a loop: popupMenu sizes and opens the window, and actOnKey turns
 * each key into a new MenuPosition whose state continues or ends the loop. Typed characters are
 * looked up by findHotKeyEntry, the other plain keys in kMenuKeys, with movedRow giving the new
 * row. Once opened, the window is closed on both ways out. Rows count from 0 inside and from 1 in
 * the result.
 */
#include "widgets/popup_menu.h"

#include <algorithm>

#include "console/console.h"
#include "console/cp437.h"
#include "widgets/key_reading.h"

namespace querval {

namespace {

// Only cont keeps the loop in popupMenu running. It treats selection and stop alike; esc differs
// in that no row is highlighted at the end.
enum class MenuState { cont, selection, stop, esc };

// How a key moves the highlight bar.
enum class Move { stay, leave, previous, next, first, last };

struct MenuKey {
  Key::Kind kind;
  Move move;
  MenuState state;
};

// The keys that need nothing but their kind. F10 and typed characters are
// decided in actOnKey; every other key leaves the menu as it is.
constexpr MenuKey kMenuKeys[] = {
    {Key::esc, Move::leave, MenuState::esc},    {Key::cr, Move::stay, MenuState::selection},
    {Key::up, Move::previous, MenuState::cont}, {Key::down, Move::next, MenuState::cont},
    {Key::end, Move::last, MenuState::cont},    {Key::pgdn, Move::last, MenuState::cont},
    {Key::home, Move::first, MenuState::cont},  {Key::pgup, Move::first, MenuState::cont},
};

struct MenuPosition {
  int row;  // the highlighted row, -1 after Esc
  MenuState state;
};

// The bar stops at either end of the list and does not wrap. The -1 of leave becomes the result 0
// when popupMenu adds 1.
int movedRow(Move move, int row, int count) {
  switch (move) {
    case Move::stay: return row;
    case Move::leave: return -1;
    case Move::previous: return row > 0 ? row - 1 : row;
    case Move::next: return row + 1 < count ? row + 1 : row;
    case Move::first: return 0;
    case Move::last: return count - 1;
  }
  return row;
}

MenuPosition actOnKey(const Key& key, int row, MenuEntries entries) {
  if (key.kind == Key::fkey) return {row, key.functionNumber == 10 ? MenuState::stop : MenuState::cont};
  if (key.kind == Key::character) {
    if (const auto found = findHotKeyEntry(key.ch, entries)) return {*found, MenuState::selection};
    return {row, MenuState::cont};
  }
  for (const MenuKey& entry : kMenuKeys)
    if (entry.kind == key.kind) return {movedRow(entry.move, row, listLength(entries)), entry.state};
  return {row, MenuState::cont};
}

// The coordinate at which a window of this extent starts so that it ends on
// the screen; never above or left of the screen's edge.
int placedOnScreen(int wanted, int extent, int screenExtent) {
  // With 25 rows, a window of height 10 wanted at row 20 starts at 15. One larger than the screen
  // starts at 0.
  return std::max(0, wanted < screenExtent - extent ? wanted : screenExtent - extent);
}

bool isAsciiUpper(unsigned char ch) { return ch >= 'A' && ch <= 'Z'; }
bool isAsciiLower(unsigned char ch) { return ch >= 'a' && ch <= 'z'; }

// The entry's first letter from "A" to "Z", skipping everything else.
std::optional<unsigned char> firstCapital(std::string_view entry) {
  for (char c : entry)
    if (isAsciiUpper(static_cast<unsigned char>(c))) return static_cast<unsigned char>(c);
  return std::nullopt;
}

}  // namespace

std::optional<int> popupMenu(Console& console, int row, int col, Attr windowAttr, Attr frameAttr, MenuEntries entries,
                             std::string_view title, int startEntry) {
  const int count = listLength(entries);
  if (count == 0) return std::nullopt;
  const int fieldWidth = std::max(static_cast<int>(title.size()) + 4, widestEntry(entries));
  // A frame attribute of 0 means no frame; any other adds two to both the height and the width.
  const int frame = frameAttr == 0 ? 0 : 2;
  const int height = count + frame;
  const int width = fieldWidth + frame;
  console.openWindow(kPopupMenuWindow, windowAttr, frameAttr, title, placedOnScreen(row, height, kScreenRows),
                     placedOnScreen(col, width, kScreenCols), height, width);
  for (int i = 0; i < count; ++i) console.putFieldAt(i, 0, fieldWidth, entries[i]);

  const Attr highlight = reverseAttribute(windowAttr);
  // startEntry counts from 1, and values outside the list are pulled to its nearest end, so 0
  // starts on the first entry. The clamp needs count to be at least 1, which the early return
  // ensures.
  MenuPosition position{std::clamp(startEntry - 1, 0, count - 1), MenuState::cont};
  while (position.state == MenuState::cont) {
    console.paintAttr(position.row, 0, fieldWidth, highlight);
    console.setCursor(position.row, 0);
    const auto key = readKey(console);
    // The bar is removed while position still holds the old row; after actOnKey that row would be
    // lost and two bars could show.
    console.paintAttr(position.row, 0, fieldWidth, windowAttr);
    if (!key) {
      console.closeWindow(kPopupMenuWindow);
      return std::nullopt;
    }
    position = actOnKey(*key, position.row, entries);
  }
  // The chosen row is highlighted again before the window closes. After Esc the row is -1, so
  // nothing may be painted.
  if (position.state != MenuState::esc) console.paintAttr(position.row, 0, fieldWidth, highlight);
  console.closeWindow(kPopupMenuWindow);
  return position.row + 1;
}

int listLength(MenuEntries entries) { return static_cast<int>(entries.size()); }

int widestEntry(MenuEntries entries) {
  int widest = 0;
  for (std::string_view entry : entries) widest = std::max(widest, static_cast<int>(entry.size()));
  return widest;
}

Attr reverseAttribute(Attr attr) {
  // Swaps the two three-bit colour fields, keeps bit 0x08 in place and drops bit 0x80: 0x1F gives
  // 0x70 + 0x01 + 0x08 = 0x79.
  return static_cast<Attr>(((attr & 0x07) << 4) + ((attr & 0x70) >> 4) + (attr & 0x08));
}

std::optional<int> findHotKeyEntry(unsigned char ch, MenuEntries entries) {
  // A first capital in any entry wins over a first byte in any other: with "abrir" and "cargar A",
  // the key a selects index 1. Characters other than letters can match only in the second pass.
  // Within a pass the earliest entry wins.
  const unsigned char upper = isAsciiLower(ch) ? ch - 'a' + 'A' : ch;
  for (int i = 0; i < listLength(entries); ++i)
    if (firstCapital(entries[i]) == upper) return i;
  const unsigned char lower = isAsciiUpper(ch) ? ch - 'A' + 'a' : ch;
  for (int i = 0; i < listLength(entries); ++i)
    if (!entries[i].empty() && static_cast<unsigned char>(entries[i].front()) == lower) return i;
  return std::nullopt;
}

}  // namespace querval
