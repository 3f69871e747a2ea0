// Folding the ordered QSL selection into labels of several QSOs: neighbours in the order with the
// same PREFIX and CALLSIGN (SUFFIX aside) share a label, up to `perLabel` QSOs. A label record
// holds its first QSO in the log's fields and each further one's date, start, mode, frequency,
// report sent, band, paper-card state, remark and special field in slot 1 to 8.
#pragma once

#include <cstdint>
#include <functional>

namespace table {
class WorkArea;
}

namespace qsl {

// Appends the labels of `sorted`, read from its top in its order, to `labels`; `progress` gets
// the number of QSOs placed after each one (it ends at the number of QSOs). `perLabel` is kept
// within 1 to 9. Returns the number of labels.
std::uint32_t foldLabels(table::WorkArea& sorted, table::WorkArea& labels, int perLabel,
                         const std::function<void(std::uint32_t)>& progress = {});

}  // namespace qsl
