// The QSL windows, their pages and dialogs, registered by class name.
#pragma once

namespace qsl {

void registerQslClasses();

}  // namespace qsl
