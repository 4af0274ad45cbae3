// Between the files of the controller code: each file's reset for tests.
#pragma once

void padInputResetState();
void padMouseResetState();
