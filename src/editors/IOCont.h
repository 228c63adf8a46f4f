#pragma once

#include <QChar>
#include <QString>
#include <cstdint>

namespace base {
class Ui;
}

namespace editors {

// Key codes as the cells receive them (the ASCII code of the key).
constexpr int kTastoBackspace = 8;
constexpr int kTastoTab = 9;
constexpr int kTastoInvio = 13;
constexpr int kTastoEsc = 27;

// Which keys a cell accepts while typing.
enum class ClasseTasto {
    Nessuna, // every key passes
    TX,      // any key; Enter moves on
    TM,      // letters made capital
    CF,      // letters made capital (fiscal code, VAT number)
    TN,      // digits only
    DT,      // digits and "/"
    ND,      // digits, one decimal comma, one leading minus
    AL       // digits and one decimal comma
};

// What is tested, and how the value is rewritten, when a cell is left.
enum class ClasseControllo { Nessuna, TX, TM, TN, ND, AL, DT, CF };

// The back colour of a cell: the only carrier of its state.
enum class Colore {
    Finestra,     // empty, not required, or left valid: the system window colour
    Focus,        // has the focus
    Valido,       // valid (until the cell is left)
    Obbligatorio, // required and empty
    NonValido,    // invalid: the cell keeps the focus
    Avviso        // a warning that stays after the cell is left (wrong check character)
};

// The colour as 0xRRGGBB. The window colour is the platform's: the view asks its palette;
// here it is white.
std::uint32_t rgbColore(Colore colore);

// What a typed key does to a cell.
struct EsitoTasto {
    enum class Azione {
        Scrivi,      // `carattere` is typed (it may differ from the key: '.' gives ',')
        Cancella,    // Backspace: the character before the cursor goes
        Scarta,      // the key is dropped
        Avanza,      // Enter (or Tab): the focus moves to the next cell
        MenoInTesta, // a minus is put in front of the text; the key itself is dropped
        Passa        // a key without effect on the text passes through (Escape)
    };
    Azione azione = Azione::Scarta;
    QChar carattere;

    bool operator==(const EsitoTasto&) const = default;
};

// The decision for one key typed into a cell of key class `classe` that holds `testo` (the
// text that stays when the key is typed: without the selected part) and accepts at most
// `lunghezzaMax` characters (0: no limit).
EsitoTasto TestKey(ClasseTasto classe, int tasto, const QString& testo, int lunghezzaMax = 0);

// `testo` after the key, when it is typed at the end of the text.
QString applicaTasto(const EsitoTasto& esito, const QString& testo);

// What the check of a cell takes besides its text.
struct ParametriControllo {
    bool obbligatorio = false;
    bool zeroAmmesso = false; // dates: a day or month 0 is accepted
    int tipo = 0; // TM/TN: the required length (0 any); ND: decimals; DT: 0 full date, 1 mm/yyyy
    double minimo = 0;
    double massimo = 0;
    bool consentiZero = false;
};

// The check of a value, without messages: the colour, with `testo` rewritten as the class
// asks (amounts with thousands dots and decimals, dates with slashes).
Colore TestColor(ClasseControllo classe, QString& testo, const ParametriControllo& parametri = {});

// The caption of a check class's messages ("Testo", "Valore", "Aliquota", "Data",
// "Cod. Fisc./P.IVA").
QString titoloControllo(ClasseControllo classe);

// The message that belongs to a colour under a title; empty when the colour has none.
QString messaggioColore(Colore colore, const QString& titolo);

inline const QString kDatoNonValido = QStringLiteral("DATO NON VALIDO!!!");
inline const QString kCampoObbligatorio = QStringLiteral("CAMPO OBBLIGATORIO!!!");
inline const QString kCodiceFiscaleErrato =
    QStringLiteral("Codice Fiscale o Partita IVA ERRATO/A!!!");

// The input-control component the editors and the selection dialogs share: the checks with
// their messages, shown through the Ui unless VisMsgBoxStop is set.
class IOCont {
public:
    explicit IOCont(base::Ui& ui) : m_ui(ui) {}

    // The check and its message (if any).
    Colore TestColor(ClasseControllo classe, QString& testo,
                     const ParametriControllo& parametri = {});
    // Shows the message of `colore` with caption `titolo` (critical-stop icon).
    void VisMsgBox(Colore colore, const QString& titolo);
    bool TestaEmail(const QString& email) const;

    // When true, the checks colour cells but show no message.
    bool VisMsgBoxStop() const { return m_visMsgBoxStop; }
    void setVisMsgBoxStop(bool stop) { m_visMsgBoxStop = stop; }

    base::Ui& ui() { return m_ui; }

private:
    base::Ui& m_ui;
    bool m_visMsgBoxStop = false;
};

} // namespace editors
