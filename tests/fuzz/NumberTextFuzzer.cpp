// The number texts on any bytes: NumberValue and ScanNumber of the bytes as a text, and the
// plain and picture forms of the float the first four bytes spell (and of the value read).
// Every value read is finite; the plain form of a finite float reads back as the same float;
// a picture form keeps the picture's width unless it is the "%" form of a number too wide.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "console/NumberEntry.h"
#include "text/NumberText.h"

namespace wavco {
namespace {

// Pictures longer than this add nothing but time.
constexpr std::size_t LongestPicture = 40;

void CheckPlainForm(float value) {
  if (!std::isfinite(value)) return;  // no typed or file value is one
  const std::string plain = PlainNumberText(value);
  Require(!plain.empty() && (plain[0] == ' ' || plain[0] == '-'), "a sign or a blank first");
  Require(plain.size() <= 23, "at most 16 digits, a point and an exponent");
  Require(NumberValue(plain) == value, "the plain form reads back as the same float");
}

void CheckPicture(std::string_view picture, float value) {
  const std::string text = UsingText(picture, value);
  std::string plain = PlainNumberText(value);
  if (plain[0] == ' ') plain.erase(0, 1);
  if (text == "%" + plain + " ") return;  // too wide for the picture
  Require(text.size() == picture.size(), "a number that fits keeps the picture's width");
  for (std::size_t at = 0; at < picture.size(); ++at) {
    if (picture[at] != '#') Require(text[at] == picture[at], "other characters are copied");
  }
}

// The pictures in use, whose texts are numbers: the value rounded to the picture's last place,
// from its 16 significant digits.
void CheckPicturesInUse(float value) {
  if (!std::isfinite(value)) return;
  for (const std::string_view picture : {"##.###", "##.#", " ##.#", "  ##.#"}) {
    CheckPicture(picture, value);
    const std::string text = UsingText(picture, value);
    if (text[0] == '%') continue;
    const long double unit = picture.size() - picture.find('.') == 4 ? 0.001L : 0.1L;
    const long double exact = static_cast<long double>(value);
    const long double error = std::fabs(std::strtold(text.c_str(), nullptr) - exact);
    Require(error <= unit / 2 * (1 + 1e-12L) + std::fabs(exact) * 1e-15L,
            "a picture text is the value rounded");
  }
}

}  // namespace
}  // namespace wavco

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace wavco;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const float value = NumberValue(text);
  Require(std::isfinite(value), "NumberValue is finite");
  if (const auto scanned = ScanNumber(text)) {
    Require(std::isfinite(*scanned), "ScanNumber is finite");
  }
  CheckPlainForm(value);
  CheckPicturesInUse(value);
  if (size >= 4) {
    float spelled = 0;
    std::memcpy(&spelled, data, sizeof spelled);
    CheckPlainForm(spelled);
    CheckPicturesInUse(spelled);
    if (std::isfinite(spelled)) CheckPicture(text.substr(4, LongestPicture), spelled);
  }
  return 0;
}
