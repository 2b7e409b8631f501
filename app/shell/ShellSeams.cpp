#include "app/shell/ShellSeams.h"

#include "app/shell/InterruptedSaves.h"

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
        {"app/shell: folders of saves noted for the sweep at start (platform::setWriteFolderHook)",
         [] { return platform::writeFolderHook() == &recordSaveFolder; }},
    };
    return table;
}
