// Members of clsDati kept apart from clsDati.cpp because they are one job of their own: sheet
// and row renumbering of the 770 quadri whose rows flow from one sheet into the next (ST,
// SV). Row layout of a sheet: row 1 is the sheet header and never moves; rows 2 to 13 form
// the first chain and rows 14 to 25 the second. A row pushed below the end of its chain
// continues at the start of the same chain on the next sheet, and pulling a row up takes
// the first row of the chain of the next sheet.
#include "db/Connection.h"
#include "db/Transaction.h"
#include "store/clsDati.h"

namespace store {

namespace {

constexpr int kPrimaCatena = 2;       // first row of the first chain
constexpr int kSecondaCatena = 14;    // first row of the second chain
constexpr int kFineCatene = 25;       // last row of the second chain
constexpr int kParcheggioRighe = 100; // rows parked during a statement sequence

// The statements of one quadro of one agent and Tipo in year 2017. Every value is bound.
class Quadro770 {
public:
    Quadro770(db::Connection& connection, int erogante, const QString& quadro, const QString& tipo)
        : m_connection(connection),
          m_condition(QStringLiteral("Anno = ? AND CodErogante = ? AND Tipo = ? AND ") +
                      connection.dialect().left(QStringLiteral("Campo"), 2) +
                      QStringLiteral(" = ?")),
          m_values{kAnno, erogante, tipo, quadro} {}

    // "UPDATE MOD_770 SET <assignments> WHERE <where> AND <quadro condition>".
    void update(const QString& assignments, const QString& where, QVariantList values = {}) {
        m_connection.execute(QStringLiteral("UPDATE MOD_770 SET ") + assignments +
                                 QStringLiteral(" WHERE ") + where + QStringLiteral(" AND ") +
                                 m_condition,
                             values + m_values);
    }

    void removeRow(int modulo, int bis) {
        m_connection.execute(
            QStringLiteral("DELETE FROM MOD_770 WHERE Bis = ? AND Modulo = ? AND ") + m_condition,
            QVariantList{bis, modulo} + m_values);
    }

    // The row digits of every field code follow the row it now stands on: the quadro
    // letters and up to four characters from position 6 stay.
    void rewriteFieldCodes() {
        const db::Dialect& d = m_connection.dialect();
        m_connection.execute(QStringLiteral("UPDATE MOD_770 SET Campo = ") +
                                 d.concat({d.left(QStringLiteral("Campo"), 2),
                                           d.zeroPadded(QStringLiteral("Bis"), 3),
                                           d.substring(QStringLiteral("Campo"), 6, 4)}) +
                                 QStringLiteral(" WHERE ") + m_condition,
                             m_values);
    }

    // Moves the sheets from `from` on by `delta` without two sheets sharing a number in
    // between: they are parked above the parking offset first.
    void shiftSheets(int from, int delta) {
        const int park = FieldStore::kParcheggio;
        update(QStringLiteral("Modulo = Modulo + %1").arg(park), QStringLiteral("Modulo >= ?"),
               {from});
        update(QStringLiteral("Modulo = Modulo - %1").arg(park - delta),
               QStringLiteral("Modulo >= ?"), {from + park});
    }

private:
    db::Connection& m_connection;
    QString m_condition;
    QVariantList m_values;
};

} // namespace

bool clsDati::InserisciRiga(int erogante, int modulo, int riga, const QString& quadro,
                            const QString& tipo) {
    return trap(QStringLiteral("InserisciRiga"), [&] {
        db::Transaction transaction(m_connection);
        Quadro770 q(m_connection, erogante, quadro, tipo);
        if (riga >= kSecondaCatena) {
            q.update(QStringLiteral("Bis = Bis + 1"),
                     QStringLiteral("((Bis > 13) AND ((Bis >= ? AND Modulo = ?) OR (Modulo > ?)))"),
                     {riga, modulo, modulo});
            q.update(QStringLiteral("Modulo = Modulo + 1, Bis = %1").arg(kSecondaCatena),
                     QStringLiteral("Bis = %1").arg(kFineCatene + 1));
        } else {
            q.update(QStringLiteral("Bis = Bis + %1").arg(kParcheggioRighe),
                     QStringLiteral("Bis >= %1").arg(kSecondaCatena));
            q.update(QStringLiteral("Bis = Bis + 1"),
                     QStringLiteral("((Bis > 1) AND ((Bis >= ? AND Modulo = ?) OR (Modulo > ?)) "
                                    "AND (Bis < %1))")
                         .arg(kParcheggioRighe),
                     {riga, modulo, modulo});
            q.update(QStringLiteral("Modulo = Modulo + 1, Bis = %1").arg(kPrimaCatena),
                     QStringLiteral("Bis = %1").arg(kSecondaCatena));
            q.update(QStringLiteral("Bis = Bis - %1").arg(kParcheggioRighe),
                     QStringLiteral("Bis >= %1").arg(kParcheggioRighe));
        }
        q.rewriteFieldCodes();
        transaction.commit();
    });
}

bool clsDati::EliminaRiga(int erogante, int modulo, int riga, const QString& quadro,
                          const QString& tipo) {
    return trap(QStringLiteral("EliminaRiga"), [&] {
        db::Transaction transaction(m_connection);
        Quadro770 q(m_connection, erogante, quadro, tipo);
        if (riga >= kSecondaCatena) {
            // Rows 0 to 13 are parked, so that only the second chain moves. Parked rows
            // come back from 100 on (row 0 included).
            q.update(QStringLiteral("Bis = Bis + %1").arg(kParcheggioRighe),
                     QStringLiteral("Bis < %1").arg(kSecondaCatena));
            q.removeRow(modulo, riga);
            q.update(QStringLiteral("Bis = Bis - 1"),
                     QStringLiteral("(((Bis BETWEEN ? AND %1) AND Modulo = ?) OR (Modulo > ?)) "
                                    "AND (Bis < %2)")
                         .arg(kFineCatene)
                         .arg(kParcheggioRighe),
                     {riga, modulo, modulo});
            // Row 14 of each later sheet, now 13, goes to the end of the sheet before.
            q.update(QStringLiteral("Modulo = Modulo - 1, Bis = %1").arg(kFineCatene),
                     QStringLiteral("Bis = %1").arg(kSecondaCatena - 1));
            q.update(QStringLiteral("Bis = Bis - %1").arg(kParcheggioRighe),
                     QStringLiteral("Bis >= %1").arg(kParcheggioRighe));
        } else {
            q.removeRow(modulo, riga);
            // In later sheets rows 1 to 13 all move up: the header to 0, row 2 to 1.
            q.update(QStringLiteral("Bis = Bis - 1"),
                     QStringLiteral("((Bis <= 13) AND ((Bis > ? AND Modulo = ?) OR (Modulo > ?)))"),
                     {riga, modulo, modulo});
            q.update(QStringLiteral("Modulo = Modulo - 1, Bis = 13"),
                     QStringLiteral("Bis = 1 AND Modulo > ?"), {modulo});
            q.update(QStringLiteral("Bis = 1"), QStringLiteral("Bis = 0"));
        }
        q.rewriteFieldCodes();
        transaction.commit();
    });
}

bool clsDati::InserisciRecord(int erogante, const QString& quadro, int posizione,
                              const QString& tipo) {
    return trap(QStringLiteral("InserisciRecord"), [&] {
        Quadro770(m_connection, erogante, quadro, tipo).shiftSheets(posizione, +1);
    });
}

bool clsDati::RinumeraRecordElimina(int erogante, const QString& quadro, int posizione,
                                    const QString& tipo) {
    return trap(QStringLiteral("RinumeraRecordElimina"), [&] {
        // Parked first like InserisciRecord: a single "Modulo - 1" can meet the same key on
        // the sheet below before that sheet has moved, depending on the order rows are read.
        Quadro770(m_connection, erogante, quadro, tipo).shiftSheets(posizione + 1, -1);
    });
}

} // namespace store
