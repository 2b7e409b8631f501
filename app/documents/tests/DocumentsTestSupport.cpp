#include "app/documents/tests/DocumentsTestSupport.h"

#include "app/documents/ApplicationObject.h"

namespace documentsTest {

int FakeDocument::applyVisitor(AppVisitor* visitor)
{
    return application != nullptr ? application->runVisitor(visitor) : ApplicationObject::kNotAnAppVisitor;
}

} // namespace documentsTest
