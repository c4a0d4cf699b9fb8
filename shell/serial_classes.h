#pragma once

// Makes every class that a diagram file or the program's transfer data may create by name known to the
// archive. Each new creatable class is added to its list; see CRuntimeClass for why nothing registers itself.
void RegisterSerialClasses();
