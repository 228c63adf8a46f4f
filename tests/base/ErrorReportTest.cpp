/*
 * Checks the text errorText composes from an error number, description, procedure and module kind,
 * and that reportError shows it once as a critical message with only an OK button.
 */
#include "base/ErrorReport.h"
#include "base/ScriptedUi.h"

#include <gtest/gtest.h>

using namespace base;

TEST(ErrorReport, ComposesTheStandardTextForEachModuleKind) {
    // Each module kind puts its own words between "of" and the module name.
    EXPECT_EQ(errorText(3021, "Nessun record", "Addnew", ModuleKind::ModuloDiClasse, "clsDatiCU"),
              "Error 3021 (Nessun record) in procedure Addnew of Modulo di classe clsDatiCU");
    EXPECT_EQ(errorText(5, "x", "GetSQLConnect", ModuleKind::Modulo, "astConnessioni"),
              "Error 5 (x) in procedure GetSQLConnect of Modulo astConnessioni");
    EXPECT_EQ(errorText(91, "y", "mnuF_Click", ModuleKind::Form, "frmMain"),
              "Error 91 (y) in procedure mnuF_Click of Form frmMain");
}

TEST(ErrorReport, ShowsACriticalMessageWithOnlyOk) {
    ScriptedUi ui;
    reportError(ui, AppError(7, "boom"), "Init", ModuleKind::ModuloDiClasse, "clsFormato");
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].icon, Ui::Icon::Critical);
    EXPECT_EQ(ui.messages()[0].buttons, Ui::Buttons::Ok);
    EXPECT_EQ(ui.messages()[0].text, "Error 7 (boom) in procedure Init of Modulo di classe clsFormato");
}
