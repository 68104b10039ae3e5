#include "pictures/pdf_date.h"

#include <charconv>
#include <ctime>
#include <optional>
#include <string_view>

#include "system/process.h"

namespace querval {
namespace {

std::optional<std::string> utcDate(std::time_t seconds) {
  std::tm parts{};
  if (!gmtime_r(&seconds, &parts)) return std::nullopt;
  char text[32];
  if (std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts) == 0) return std::nullopt;
  return text;
}

// SOURCE_DATE_EPOCH is a whole number of seconds since 1970; another value
// is ignored, as if it were not set.
std::optional<std::string> pdfDateOfEpoch(std::string_view seconds) {
  long long value = 0;
  const auto [end, error] = std::from_chars(seconds.data(), seconds.data() + seconds.size(), value);
  if (seconds.empty() || error != std::errc{} || end != seconds.data() + seconds.size() || value < 0)
    return std::nullopt;
  return utcDate(static_cast<std::time_t>(value));
}

std::string dateOfRun() {
  if (const char* epoch = environmentValue("SOURCE_DATE_EPOCH"))
    if (auto date = pdfDateOfEpoch(epoch)) return *date;
  return utcDate(std::time(nullptr)).value_or("");
}

}  // namespace

const std::string& pdfCreationDate() {
  static const std::string date = dateOfRun();  // made once, by whichever thread comes first
  return date;
}

}  // namespace querval
