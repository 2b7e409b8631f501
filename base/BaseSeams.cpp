/*
 * Builds the table of this library's seams on the first call and returns the same one afterwards;
 * its entries name the check functions without calling them, so building it fixes no answer.
 */
#include "base/BaseSeams.h"

#include "base/CStringBuffer.h"
#include "base/RunProgress.h"
#include "base/SaveStatusBar.h"
#include "base/Trace.h"

const seams::Table& baseSeams()
{
    static const seams::Table table = {
        {"base: status-bar finder (setStatusBarFinder)", isStatusBarFinderInstalled},
        {"base: out-of-memory reporter (CStringBuffer::setOutOfMemoryReporter)",
         CStringBuffer::isOutOfMemoryReporterInstalled},
        {"base: progress of the runs (setRunProgressOpener)", isRunProgressOpenerInstalled},
        {"base: notice of a trace not written (Trace::setRefusalNotice)", Trace::isRefusalNoticeInstalled},
    };
    return table;
}
