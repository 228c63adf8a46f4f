#pragma once

#include "telematico/Record.h"

#include <QFile>
#include <QString>

namespace telematico {

// Reads an electronic file record by record, 1900 bytes at a time: memory stays the same
// whatever the size of the file.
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

private:
    QFile m_file;
    QByteArray m_buffer;
};

} // namespace telematico
