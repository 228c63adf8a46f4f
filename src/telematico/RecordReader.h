#pragma once

#include "telematico/Record.h"

#include <QFile>
#include <QString>

namespace telematico {

// Reads an electronic file record by record. The file is read ahead in blocks of records, so
// that a pass over a large file costs few reads, and memory stays the same whatever the size
// of the file.
class RecordReader {
public:
    bool open(const QString& path);
    void close() { m_file.close(); }

    qint64 fileSize() const { return m_file.size(); }
    int recordCount() const { return int(m_file.size() / kRecordLength); }

    // Record n (1-based); false past the end or on a read error.
    bool read(int n, Record* record);
    // The next record in file order.
    bool next(Record* record);
    // The bytes of the next record in file order, valid until the next call; nullptr at the
    // end of the file or on a read error.
    const char* nextBytes();

    // A read failed (not the end of the file): errorString() says why.
    bool failed() const { return m_failed; }
    QString errorString() const { return m_file.errorString(); }

private:
    static constexpr int kBlockRecords = 64;

    QFile m_file;
    QByteArray m_block;
    qsizetype m_blockAt = 0;  // the next record in the block
    qsizetype m_blockEnd = 0; // the bytes of the block read so far
    bool m_failed = false;
};

} // namespace telematico
