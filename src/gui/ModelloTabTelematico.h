#pragma once

#include "telematico/BadRecords.h"
#include "telematico/FileViewer.h"
#include "telematico/RecordReader.h"
#include "telematico/ValueEncoder.h"

#include <QAbstractTableModel>
#include <QCache>
#include <QList>
#include <functional>
#include <vector>

namespace gui {

// The rows of the file viewer over a file of any size. A first pass in file order keeps only
// the first row of each record (four bytes a record) and the faults of the bad ones; a row is
// decoded when a view asks for it, with the rest of its record, and the last records decoded
// stay in a small cache. The rows are those of `file show` (FileViewer), a bad
// record marked by a row before its own.
class ModelloTabTelematico : public QAbstractTableModel {
    Q_OBJECT
public:
    // What the first pass learns of a file; built in any thread.
    struct Indice {
        QString path;
        telematico::FileKind kind = telematico::FileKind::CU;
        std::vector<quint32> primaRiga; // first row of record n + 1; one more at the end
        bool completo = false;          // every record was read
        // The faults the check finds in the records that do not keep to the layout (it reads
        // in file order, so it runs here, once), and the list the user is shown. A damaged
        // file repeats few reasons many times: each is kept once, and each record keeps the
        // number of its own (0 for a sound record).
        std::vector<quint32> difetto; // of record n + 1
        QStringList motivi;           // difetto k is motivi[k - 1]
        telematico::BadRecords badRecords;

        QString difettiDi(int record) const;
    };
    // Reports every `passo` records read; answers false to stop the pass.
    using Avanzamento = std::function<bool(int letti)>;

    // Reads the `records` records of an accepted file; on a read error the index stops at the
    // last record read.
    static Indice indicizza(const QString& path, telematico::FileKind kind, int records,
                            const Avanzamento& avanzamento = {}, int passo = 1000);

    // `righeInCache`: decoded rows kept, a few screens.
    explicit ModelloTabTelematico(QObject* parent = nullptr, int righeInCache = 4096);

    // Shows the file of `indice`; false when the file cannot be opened again.
    bool carica(Indice indice);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    int records() const { return int(m_indice.primaRiga.size()) - 1; }
    const Indice& indice() const { return m_indice; }
    telematico::ViewerRow riga(int row) const;
    // The record (1-based) that shows `row`.
    int recordDi(int row) const;

    // The first row after `daRiga` whose "Campo" starts with `codice` (no case), going on from
    // the top after the last row; -1 when no row has it.
    int cerca(const QString& codice, int daRiga) const;

    // Records decoded so far, for the benchmark.
    qint64 recordDecodificati() const { return m_decodificati; }

private:
    using Righe = QList<telematico::ViewerRow>;
    const Righe* righeDi(int record) const;
    bool candidato(int record, const QByteArray& codice, bool codiceCampo) const;
    int cercaNelRecord(int record, const QString& codice, int daRiga) const;

    Indice m_indice;
    mutable telematico::RecordReader m_reader;
    mutable QCache<int, Righe> m_cache;
    // The record decoded last, also when it alone is larger than the cache.
    mutable int m_ultimoRecord = 0;
    mutable Righe m_ultimo;
    mutable qint64 m_decodificati = 0;
};

} // namespace gui
