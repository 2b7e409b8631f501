#pragma once
// The catalogue meter of a chosen family (the identity texts of the meter
// queries' tests) with the parts the monitor, event and profile models bind,
// and golden print texts beside the tests.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "base/AdvObserver.h"
#include "base/AdvSubject.h"
#include "devicedescriptioncat/tests/MeterTypeSupport.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/tests/CatalogueTree.h"

// Counts what the subjects it watches tell it.
class NotificationCounter : public AdvObserver {
public:
    void updateWithHint(AdvSubject*, const Hint*) override { ++count; }
    int count = 0;
};

class MonitorModelTest : public CatalogueTreeTest {
protected:
    // The identity texts of the meter; the family follows them.
    void meter(const Identity& identity)
    {
        text("CFG01.MeterConfiguration.0")->setValue(identity.designation.c_str());
        text("CFG01.SoftwareVersion.0")->setValue(identity.version.c_str());
        text("CFG01.UserConfiguration.0")->setValue(identity.user.c_str());
        dd->refreshHelper();
    }
    // A model of the node's objects and specification.
    template <class Model>
    std::unique_ptr<Model> make(const char* references, const char* specification)
    {
        ModelInfo info(dd.get());
        EXPECT_TRUE(info.setReferences(references, false, false)) << references;
        return std::make_unique<Model>(info, specification);
    }

    MorivaNumValue* number(const std::string& path)
    {
        auto* part = dynamic_cast<MorivaNumValue*>(dd->findPart(path.c_str()));
        EXPECT_NE(part, nullptr) << path;
        return part;
    }
    MorivaVisibleString* text(const std::string& path)
    {
        auto* part = dynamic_cast<MorivaVisibleString*>(dd->findPart(path.c_str()));
        EXPECT_NE(part, nullptr) << path;
        return part;
    }
    void setNumber(const std::string& path, std::int64_t value) { number(path)->setValue64(value); }
    std::int64_t valueOf(const std::string& path) { return number(path)->getValue64(); }
    void setText(const std::string& path, const char* value) { text(path)->setValue(value); }
    std::string textOf(const std::string& path) { return text(path)->getValue().GetString(); }

    MorivaArray* listOf(const std::string& object)
    {
        MorivaAttribute* attribute = dd->findAttribute(object.c_str(), "CaptureObjectList");
        return attribute ? dynamic_cast<MorivaArray*>(attribute->getValuePart()) : nullptr;
    }
    // The element texts of the object's capture-object list, joined by ",".
    std::string entriesOf(const std::string& object)
    {
        std::string out;
        MorivaArray* array = listOf(object);
        for (int i = 0; array && i < array->getValueCount(); ++i) {
            if (i > 0)
                out += ",";
            if (const auto* element = dynamic_cast<const MorivaVisibleString*>(array->getElement(i)))
                out += element->getValue().GetString();
        }
        return out;
    }
    void setEntries(const std::string& object, std::initializer_list<const char*> entries)
    {
        MorivaArray* array = listOf(object);
        ASSERT_NE(array, nullptr) << object;
        array->resetValue();
        int i = 0;
        for (const char* entry : entries)
            dynamic_cast<MorivaVisibleString*>(array->getElement(i++))->setValue(entry);
    }

    // How often the parts told their observers while the action ran.
    static int notificationsDuring(const std::vector<AdvSubject*>& parts, const std::function<void()>& action)
    {
        NotificationCounter counter;
        for (AdvSubject* part : parts)
            part->attach(&counter, static_cast<InterThreadNotifyPost*>(nullptr));
        action();
        for (AdvSubject* part : parts)
            part->detach(&counter);
        return counter.count;
    }

    // Compares with the golden file in the room's tests/data;
    // QUORLA_WRITE_GOLDEN=1 writes it instead.
    static void expectGolden(const CString& text, const char* name, const char* room = "monitors")
    {
        expectGoldenIn(std::string("viewmodelcat/resourcemodelbased/") + room + "/tests/data", text, name);
    }
};
