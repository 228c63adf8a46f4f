#include "telematico/TelematicoFile.h"

#include "base/ErrorReport.h"
#include "telematico/Record.h"

#include <QFile>

namespace telematico {

TelematicoFile::TelematicoFile() = default;

TelematicoFile::~TelematicoFile() = default;

bool TelematicoFile::open(const QString& path) {
    m_counters.fill(0);
    m_path = path;
    m_file = std::make_unique<QSaveFile>(path);
    if (m_file->open(QIODevice::WriteOnly))
        return true;
    m_file.reset();
    return false;
}

void TelematicoFile::write(const Record& record, int counter) {
    if (!m_file || m_file->write(record.data(), kRecordLength) != kRecordLength)
        throw base::AppError(kFileAccessError,
                             QStringLiteral("Path/File access error: ") +
                                 (m_file ? m_file->errorString() : QStringLiteral("file chiuso")));
    if (counter >= 0 && counter < kCounters)
        ++m_counters[size_t(counter)];
}

bool TelematicoFile::close() {
    if (!m_file)
        return true;
    // A write refused by the disk may show only when the last buffered records go out, which
    // makes the commit fail and drop the new file.
    const bool committed = m_file->commit();
    m_error = committed ? QString() : m_file->errorString();
    m_file.reset();
    return committed;
}

void TelematicoFile::discard() {
    if (m_file)
        m_file->cancelWriting();
    // A save file that is not committed removes what it wrote.
    m_file.reset();
}

bool TelematicoFile::copy(const QString& source, const QString& target) {
    QFile from(source);
    if (!from.open(QIODevice::ReadOnly))
        return false;
    QSaveFile to(target);
    if (!to.open(QIODevice::WriteOnly))
        return false;
    constexpr qint64 kChunk = 1 << 16;
    while (!from.atEnd()) {
        const QByteArray chunk = from.read(kChunk);
        if (chunk.isEmpty() || to.write(chunk) != chunk.size()) {
            to.cancelWriting();
            return false;
        }
    }
    return to.commit();
}

} // namespace telematico
