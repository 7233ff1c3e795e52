#pragma once

#include <QString>
#include <QVariant>

#include <vector>

namespace zuk {

// A key as a text that two keys share whenever a database would likely take them for the same
// row: texts without regard to letter case, accents or trailing blanks, numbers and dates by
// their neutral texts, bytes exactly. The fast path cuts a batch before a row whose key is
// already in it, so that the row sees the first one's write, and matches the destination's rows
// to the batch's by it; a destination row it cannot match sends the batch's rows to the
// row-by-row existence test, so a database stricter or looser than this still decides.
QString ChaveSolta(const std::vector<QVariant>& valores);

} // namespace zuk
