#include "Statement.h"

namespace zuk::db {

BatchOutcome Statement::executeBatch(const std::vector<std::vector<ParamValue>>& rows) {
    BatchOutcome outcome(rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        reset();
        for (size_t p = 0; p < rows[r].size(); ++p)
            bind(static_cast<int>(p), rows[r][p].kind, rows[r][p].value);
        try {
            execute();
        } catch (const DbError& e) {
            if (e.connectionFailure())
                throw;
            outcome[r] = e;
        }
    }
    reset();
    return outcome;
}

} // namespace zuk::db
