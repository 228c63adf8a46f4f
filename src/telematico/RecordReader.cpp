#include "telematico/RecordReader.h"

namespace telematico {

bool RecordReader::open(const QString& path) {
    m_file.close();
    m_file.setFileName(path);
    m_buffer.resize(kRecordLength);
    return m_file.open(QIODevice::ReadOnly);
}

bool RecordReader::read(int n, Record* record) {
    if (n < 1 || !m_file.seek(qint64(n - 1) * kRecordLength))
        return false;
    return next(record);
}

bool RecordReader::next(Record* record) {
    if (m_file.read(m_buffer.data(), kRecordLength) != kRecordLength)
        return false;
    *record = Record::fromBytes(m_buffer);
    return true;
}

} // namespace telematico
