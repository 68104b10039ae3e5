/*
 * A thin layer over the console's key reading: waitForKey goes through readKey, and the two tests
 * classify a Key already read.
 */
#include "widgets/key_reading.h"

#include "console/console.h"

namespace querval {

std::optional<Key> readKey(Console& console) { return console.readKey(); }

bool isTypedCharacter(const Key& key) { return key.kind == Key::character && key.ch >= 0x20; }

bool isPastedLineEnd(const Key& key) { return key.pasted && key.isCharacter(kPastedLineEnd); }

bool waitForKey(Console& console) { return readKey(console).has_value(); }

}  // namespace querval
