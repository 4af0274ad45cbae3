// Text of the four fixed bump pixel programs of the model renderer, as the
// renderer hands them to createPixelShader; a back end recognises them by
// this text.  Order: bump, bump with specular, and both fading.
#pragma once

extern const char *const gdPsBumpTexts[4];
