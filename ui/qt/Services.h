#pragma once
// The message box as the service builds it, for pictures of it in tests.
#include <QtWidgets/QMessageBox>

#include <memory>
#include <utility>
#include <vector>

#include "ui/Services.h"

namespace ui::detail {

std::unique_ptr<QMessageBox> makeMessageBox(const MessageBoxRequest& request,
                                            std::vector<std::pair<QAbstractButton*, int>>& answers);

} // namespace ui::detail
