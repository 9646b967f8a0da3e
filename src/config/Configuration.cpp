#include "config/Configuration.h"

#include "config/FieldReader.h"
#include "platform/CommandLine.h"
#include "platform/FatalError.h"
#include "platform/FileStore.h"
#include "text/NumberText.h"

namespace wavco {
namespace {

// Reads fields one after another and stops the program when the file runs out.
class ConfigurationFields {
 public:
  ConfigurationFields(ByteSource& source, const std::string& path) : reader_(source), path_(path) {}

  float Number() { return NumberValue(NumberText()); }

  std::string NumberText() { return Required(reader_.NextNumberText()); }

  std::string Text() { return Required(reader_.NextText()); }

 private:
  std::string Required(std::optional<std::string> field) {
    if (!field) {
      throw FatalError("Input past end of file " + path_ +
                       ": it ends before all 16 configuration fields are read");
    }
    return *std::move(field);
  }

  FieldReader reader_;
  const std::string& path_;
};

// A number as the file holds it: the plain form without its leading blank.
std::string FileNumber(float value) {
  std::string text = PlainNumberText(value);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

// A text between double quotes. The format has no way to write a double quote inside a text,
// so one is written as an apostrophe.
std::string Quoted(std::string text) {
  for (char& c : text) {
    if (c == '"') c = '\'';
  }
  return '"' + text + '"';
}

}  // namespace

std::string SampleFolder() { return SharedDataFolder(ConfigurationFileName); }

std::string SetUpAdvice(std::string_view place) {
  return "run wavcoset " + std::string(place) + ", or copy " + ConfigurationFileName +
         " and the .DAT files from " + SampleFolder();
}

Configuration ReadConfiguration(const std::string& path) {
  FileSource file(path);
  return ParseConfiguration(file, path);
}

Configuration ParseConfiguration(std::string_view bytes, const std::string& path) {
  MemorySource source(bytes);
  return ParseConfiguration(source, path);
}

Configuration ParseConfiguration(ByteSource& source, const std::string& path) {
  ConfigurationFields fields(source, path);
  Configuration configuration;
  configuration.monitorType = fields.Number();
  configuration.foreground = fields.Number();
  configuration.background = fields.Number();
  configuration.callSign = fields.Text();
  configuration.homeName = fields.Text();
  configuration.homeLatitude = fields.Number();
  configuration.homeLongitude = fields.Number();
  configuration.defaultName = fields.Text();
  configuration.defaultLatitude = fields.Number();
  configuration.defaultLongitude = fields.Number();
  for (std::size_t i = 0; i < configuration.reserved.size(); ++i) {
    configuration.reservedText[i] = fields.NumberText();
    configuration.reserved[i] = NumberValue(configuration.reservedText[i]);
  }
  return configuration;
}

std::string FormatConfiguration(const Configuration& c) {
  const std::string lineEnd = "\r\n";
  std::string text;
  text += FileNumber(c.monitorType) + "," + FileNumber(c.foreground) + "," +
          FileNumber(c.background) + lineEnd;
  text += Quoted(c.callSign) + lineEnd;
  text += Quoted(c.homeName) + "," + FileNumber(c.homeLatitude) + "," +
          FileNumber(c.homeLongitude) + lineEnd;
  text += Quoted(c.defaultName) + "," + FileNumber(c.defaultLatitude) + "," +
          FileNumber(c.defaultLongitude) + lineEnd;
  for (std::size_t i = 0; i < c.reservedText.size(); ++i) {
    if (i > 0) text += ",";
    text += c.reservedText[i];
  }
  text += lineEnd;
  return text;
}

void WriteConfiguration(const Configuration& configuration, const std::string& path) {
  ReplaceFile(path, FormatConfiguration(configuration));
}

}  // namespace wavco
