#pragma once

#include "shell/Modalita.h"

#include <QList>
#include <QString>

namespace shell {

// The menus of the main window, named after their handlers: a command is a menu and the index
// of its entry, as the navigation bar and the rest of the suite call them.
enum class Menu {
    F,
    Ins,
    InsCU,
    St,
    StCU,
    Esp,
    EspCU,
    Imp,
    ImpCU,
    ImportaCU,
    Info,
    InfoCU,
    Calcoli770,
    W
};

struct Comando {
    Menu menu = Menu::F;
    int indice = 0;
    friend bool operator==(const Comando&, const Comando&) = default;
};

// What the window does for a command.
enum class Azione {
    Esci,
    BarraStrumenti,       // shows or hides the toolbar
    Selezione,            // the selection window of the mode, in `modo`
    Editor,               // the quadro editor named by `argomento`
    Documento,            // a document of the producer's site: `argomento` is its path
    Controlli,            // the Agency's control software: `argomento` is the launch file's path
    Informazioni,         // the about box
    Calcoli770,           // the automatic calculations of the selected payer
    ImportaLD,            // the employee-income import of the selected payer
    ImportaLA,            // the self-employment import of the selected payer
    EliminaLA,            // the mass deletions of the selected payer
    EliminaLD,            //
    EliminaAnagrafica,    //
    ImportaTelematico,    // the electronic-file import window of the mode
    VisualizzaTelematico, // the electronic-file viewer
    ElencoErogatori,      // the printed payer list; `argomento` "codice" or "nome"
    SXAnnoPrecedente,     // the print of last year's SX
    Finestre              // the open windows (cascade, tile)
};

// The three ways the selection windows open.
enum class ModoSelezione { Importazione, Esportazione, Stampa };

// What a picture of the navigation shows; the desktop draws it from its icon theme.
enum class Immagine {
    Documento,
    Informazioni,
    Esci,
    Quadro,
    Esporta,
    Importa,
    Controlli,
    Stampa,
    ModuloBianco
};

struct VoceMenu {
    Comando comando;
    QString testo; // with the mnemonic ("&Esci")
    Azione azione = Azione::Esci;
    ModoSelezione modo = ModoSelezione::Importazione;
    QString argomento;
    QString scorciatoia; // key sequence in its portable text form, or empty
    bool separatorePrima = false;
};

struct MenuPrincipale {
    Menu menu = Menu::F;
    QString titolo; // with the mnemonic
    QList<VoceMenu> voci;
};

struct VoceNavigazione {
    QString testo;
    Immagine immagine = Immagine::Documento;
    Comando comando;
};

struct GruppoNavigazione {
    QString testo;
    QList<VoceNavigazione> voci;
};

// The menu bar of the mode, left to right. Every command of the program is one of its entries.
QList<MenuPrincipale> menuPrincipali(Modalita modalita);

// The navigation bar of the mode (`Configurazione_MenuDinamico`): four groups, the second open
// after start-up. Every item runs a command of the menu bar.
QList<GruppoNavigazione> Configurazione_MenuDinamico(Modalita modalita);
constexpr int kGruppoApertoAllAvvio = 1;

// The menu entry of a command in the mode; null when the mode has no such command.
const VoceMenu* voceMenu(const QList<MenuPrincipale>& menu, const Comando& comando);

// The paths of the documents on the producer's site and of the Agency's launch files.
namespace percorsi {
QString istruzioni770();
QString aggiornamenti770();
QString modello770();
QString documentoCU(const QString& suffisso); // "_DP.pdf", "_istruzioni.pdf", ...
QString aggiornamentiCU();
QString controlli(Modalita modalita);
} // namespace percorsi

} // namespace shell
