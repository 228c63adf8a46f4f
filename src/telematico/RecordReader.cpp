#include "telematico/RecordReader.h"

#include <cstring>

namespace telematico {

bool RecordReader::open(const QString& path) {
    m_file.close();
    m_file.setFileName(path);
    m_block.resize(qsizetype(kBlockRecords) * kRecordLength);
    m_blockAt = m_blockEnd = 0;
    m_failed = false;
    // The reader keeps its own block: a second buffer in QFile would only copy the bytes again.
    return m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool RecordReader::read(int n, Record* record) {
    if (n < 1 || !m_file.seek(qint64(n - 1) * kRecordLength))
        return false;
    m_blockAt = m_blockEnd = 0;
    return next(record);
}

bool RecordReader::next(Record* record) {
    const char* bytes = nextBytes();
    if (!bytes)
        return false;
    *record = Record::fromBytes(QByteArray::fromRawData(bytes, kRecordLength));
    return true;
}

const char* RecordReader::nextBytes() {
    if (m_blockEnd - m_blockAt < kRecordLength) {
        // A piece of a record left at the end of the block moves to its start.
        const qsizetype left = m_blockEnd - m_blockAt;
        std::memmove(m_block.data(), m_block.constData() + m_blockAt, size_t(left));
        m_blockAt = 0;
        m_blockEnd = left;
        while (m_blockEnd < kRecordLength) {
            const qint64 got =
                m_file.read(m_block.data() + m_blockEnd, m_block.size() - m_blockEnd);
            if (got < 0)
                m_failed = true;
            if (got <= 0)
                return nullptr;
            m_blockEnd += got;
        }
    }
    const char* bytes = m_block.constData() + m_blockAt;
    m_blockAt += kRecordLength;
    return bytes;
}

} // namespace telematico
