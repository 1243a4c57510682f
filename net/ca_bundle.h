#pragma once
// PEM text of the compiled-in trust anchors; empty for the Windows store.
extern const char kCaBundlePem[];
