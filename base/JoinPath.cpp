#include "base/JoinPath.h"

CString joinPath(const CString& first, const CString& second)
{
    if (first.IsEmpty())
        return second;
    CString head = first;
    if (head.GetAt(head.GetLength() - 1) == '\\')
        head.Delete(head.GetLength() - 1);
    CString tail = second;
    if (!tail.IsEmpty() && tail.GetAt(0) == '\\')
        tail.Delete(0);
    if (head.IsEmpty())
        return tail;
    if (tail.IsEmpty())
        return head;
    return head + '\\' + tail;
}
