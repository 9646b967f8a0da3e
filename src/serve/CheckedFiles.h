#pragma once

#include <memory>
#include <string>

#include "questions/Prediction.h"

namespace wavco {

// The files of a folder as the server takes them: read as every command reads them, and
// refused, with FatalError "Damaged file PATH: why", where a command would read them but warn
// or serve what is no configuration:
//   - a configuration whose fields are not printable text of a field's length, or whose
//     coordinates are not numbers of degrees in their ranges (ConfigurationFault);
//   - a sunspot table without its end record, or with records the look-up never uses
//     (SunspotTableFaults), the years of its keys taken near `referenceYear`.
std::shared_ptr<const LoadedFiles> ReadCheckedFiles(const std::string& directory,
                                                    int referenceYear);

// Whether two readings hold the same configuration and the same records in every table.
bool SameFiles(const LoadedFiles& one, const LoadedFiles& other);

}  // namespace wavco
