/*
 * Counts each call and hands the two tree operations on to the base class, so resetting and
 * preparing still take place, while the document and wait-cursor calls stop at their counters and
 * touch no shell.
 */
#pragma once
// A change host that counts what a configuration change asks of the shell.
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationChange.h"

class CountingChangeHost : public ConfigurationChangeHost {
public:
    void resetPrepared(RootViewModel& root) override
    {
        ++resets;
        ConfigurationChangeHost::resetPrepared(root);
    }
    void prepareModels(RootViewModel& root) override
    {
        ++prepares;
        ConfigurationChangeHost::prepareModels(root);
    }
    void markActiveDocumentModified() override { ++modified; }
    void refreshActiveDocument() override { ++refreshes; }
    void beginWaitCursor() override { ++waits; }

    int resets = 0;
    int prepares = 0;
    int modified = 0;
    int refreshes = 0;
    int waits = 0;
};
