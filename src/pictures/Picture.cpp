#include "pictures/Picture.h"

#include <cctype>
#include <charconv>
#include <string>

namespace wavco {

namespace {

bool EndsWithNoCase(std::string_view text, std::string_view ending) {
  if (text.size() < ending.size()) return false;
  const std::string_view tail = text.substr(text.size() - ending.size());
  for (std::size_t i = 0; i < ending.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(tail[i])) != ending[i]) return false;
  }
  return true;
}

std::optional<int> Side(std::string_view digits) {
  int value = 0;
  if (digits.empty() || digits.size() > 5) return std::nullopt;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  if (value < MinimumPictureSide || value > MaximumPictureSide) return std::nullopt;
  return value;
}

}  // namespace

std::string_view PictureFormatName(PictureFormat format) {
  return format == PictureFormat::Png ? "png" : "svg";
}

std::optional<PictureFormat> PictureFormatOfPath(std::string_view path) {
  if (EndsWithNoCase(path, ".png")) return PictureFormat::Png;
  if (EndsWithNoCase(path, ".svg")) return PictureFormat::Svg;
  return std::nullopt;
}

std::optional<PictureSize> ParsePictureSize(std::string_view text) {
  const auto cross = text.find_first_of("xX");
  if (cross == std::string_view::npos) return std::nullopt;
  const auto width = Side(text.substr(0, cross));
  const auto height = Side(text.substr(cross + 1));
  if (!width || !height) return std::nullopt;
  return PictureSize{*width, *height};
}

std::string PictureSizeText(PictureSize size) {
  return std::to_string(size.width) + "x" + std::to_string(size.height);
}

}  // namespace wavco
