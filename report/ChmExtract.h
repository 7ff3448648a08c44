#pragma once
// Unpacks the pages of a compiled help file into a folder, for a browser to show.
#include <QString>

namespace sfk {

// Writes every normal file of the .chm under folder; false (with error set) when the file
// cannot be read or a page cannot be written. Names that would leave the folder are skipped.
bool ExtractChm(const QString& chmPath, const QString& folder, QString* error = nullptr);

} // namespace sfk
