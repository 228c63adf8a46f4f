#pragma once

#include "base/ScriptedUi.h"
#include "db/DatabaseNames.h"
#include "support/TestBackend.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// A fresh working and general database, a scripted Ui and a folder for the PDFs: what the
// prints of an agent need.
class ArchivioFixture : public ::testing::Test {
protected:
    testsupport::TestBackend backend;
    std::unique_ptr<db::Connection> working = backend.open(db::names::Cud);
    std::unique_ptr<db::Connection> general = backend.open(db::names::Generale);
    base::ScriptedUi ui;
    QTemporaryDir cartella;
};
