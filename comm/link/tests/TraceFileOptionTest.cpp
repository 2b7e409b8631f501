// Trace files named by imported option texts stay in the user's data folder,
// for every settings class of the line and link layers.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "comm/layer/SerialCommMgmt.h"
#include "comm/link/hdlc/HDLCMgmt.h"
#include "comm/link/iec62056_21/IEC1107Mgmt.h"
#include "comm/link/wrapper/WrapperMgmt.h"
#include "comm/physical/NetworkMgmt.h"
#include "platform/Folders.h"
#include "platform/tests/TempFolderRoot.h"

namespace {

class TraceFileOptionTest : public TempFolderRootTest {};

TEST_F(TraceFileOptionTest, ImportedTracePathsResolveInsideTheDataFolder)
{
    HDLCMgmt hdlc(false, false);
    IEC1107Mgmt iec(false, false);
    WrapperMgmt wrapper(false);
    NetworkMgmt network(false);
    SerialCommMgmt serial;
    const struct {
        const char* option;
        BaseManagement* settings;
        std::function<CString()> file;
    } cases[] = {
        {"HDLC_File", &hdlc, [&] { return hdlc.getFile(); }},
        {"IEC1107_File", &iec, [&] { return iec.getTraceFile(); }},
        {"Wrapper_File", &wrapper, [&] { return wrapper.getTraceFile(); }},
        {"Network_File", &network, [&] { return network.getNetworkFile(); }},
        {"SerialCommFile", &serial, [&] { return serial.getTraceFile(); }},
    };
    const std::string folder = std::filesystem::weakly_canonical(platform::userDataFolder()).string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        EXPECT_TRUE(c.settings->setOptionsFromText(CString(c.option) + "=session.trc"));
        EXPECT_EQ(c.file().str(), folder + "/session.trc");
        // Out of the folder: refused, the path taken before stays.
        EXPECT_FALSE(c.settings->setOptionsFromText(CString(c.option) + "=../../.bashrc"));
        EXPECT_FALSE(c.settings->setOptionsFromText(CString(c.option) + "=/etc/profile"));
        EXPECT_EQ(c.file().str(), folder + "/session.trc");
        EXPECT_TRUE(c.settings->setOptionsFromText(CString(c.option) + "="));
        EXPECT_TRUE(c.file().IsEmpty());
    }
}

} // namespace
