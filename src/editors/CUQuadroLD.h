#pragma once

#include "editors/EditorCU.h"

namespace editors {

// The employee-income certification of one payee (quadri DB, DC, DF, DN), sheet by sheet,
// with the employee code and the note of each sheet.
class CUQuadroLD : public EditorCU {
public:
    explicit CUQuadroLD(const ContestoEditor& contesto);

    // The payee data section was opened from this editor (event 402).
    void ApriDatiAnagrafici();

    // The pseudo field of the note row.
    static inline const QString kCampoNote = QStringLiteral("DN001100");

protected:
    QList<int> leggiFogli(store::clsDatiCU& dati) override;
    int ultimoFoglio(store::clsDatiCU& dati, const QString& codFisc) override;
};

} // namespace editors
