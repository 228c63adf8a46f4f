#include "telematico/TelematicoFile.h"

#include "base/ErrorReport.h"
#include "telematico/Record.h"

namespace telematico {

namespace {
// The run-time error numbers of file access.
constexpr int kFileAccessError = 75;
} // namespace

bool TelematicoFile::open(const QString& path) {
    m_counters.fill(0);
    m_path = path;
    if (QFile::exists(path) && !QFile::remove(path))
        return false;
    m_file.setFileName(path);
    return m_file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

void TelematicoFile::write(const Record& record, int counter) {
    if (m_file.write(record.data(), kRecordLength) != kRecordLength)
        throw base::AppError(kFileAccessError,
                             QStringLiteral("Path/File access error: ") + m_file.errorString());
    if (counter >= 0 && counter < kCounters)
        ++m_counters[size_t(counter)];
}

bool TelematicoFile::close() {
    if (!m_file.isOpen())
        return true;
    const bool flushed = m_file.flush();
    m_file.close();
    return flushed && m_file.error() == QFileDevice::NoError;
}

} // namespace telematico
