#pragma once

#include "base/ErrorReport.h"

class QSqlError;

namespace db {

// A failing statement: number and description as the error report shows them. The SQL text
// is kept for diagnostics but never shown, since it may hold values of the user's data.
class DbError : public base::AppError {
public:
    using base::AppError::AppError;
    static DbError from(const QSqlError& error);
};

// The number used for errors that carry no numeric code of their own (the generic
// "errors occurred" code of the database layer).
constexpr int kGenericDbErrorNumber = -2147217900;

} // namespace db
