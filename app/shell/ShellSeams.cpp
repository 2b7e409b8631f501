#include "app/shell/ShellSeams.h"

#include "app/shell/NodeModelExplorerSE.h"
#include "app/shell/Quorla.h"
#include "platform/AtomicFile.h"

const seams::Table& shellSeams()
{
    static const seams::Table table = {
        {"app/shell: node explorer's watch factory (NodeModelExplorerSE::setWatchFactory)",
         NodeModelExplorerSE::isWatchFactoryInstalled},
        {"app/shell: database browser window (Quorla::setDatabaseBrowser)", Quorla::isDatabaseBrowserInstalled},
        {"app/shell: conversion to a new logical model (Quorla::setLogicalModelConversion)",
         Quorla::isLogicalModelConversionInstalled},
        {"app/shell: records of running saves (platform::setWriteRecordFolder)",
         [] { return !platform::writeRecordFolder().empty(); }},
    };
    return table;
}
