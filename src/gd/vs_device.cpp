// The vertex-shader port and its memory stand-in.
#include "gd/vs_device.h"
#include "gd/vs_asm.h"

#include <cstring>

// Keeps created shaders and constants in one static record, and holds the pointer to the port in
// use, which is this memory port until another is set. Creation validates text and declaration
// before storing both under the same index, from which the handle is made. Constant writes land in
// arrays that gdVsMemory exposes.
static GdVsMemory gdVsMem;

static GdResult gdVsMemCreate(GdDevice *, const uint32_t *decl, const char *text, uint32_t length, uint32_t,
                              uint32_t *handle)
{
    *handle = 0;
    // Forced failures come before argument checks, so even an invalid call uses one up.
    if (gdVsMem.failCreates > 0) {
        gdVsMem.failCreates--;
        return GD_ERR_FAIL;
    }
    VsProgram p;
    std::string err;
    std::vector<VsInput> inputs;
    uint32_t strides[16];
    if (!text || !vsParse(text, length, &p, &err) || !decl || !vsDeclInputs(decl, 64, &inputs, strides))
        return GD_ERR_INVALIDCALL;
    uint32_t n = 0;
    // Ends within 64 tokens, because vsDeclInputs has already found the end marker.
    while (decl[n] != VS_DECL_END)
        n++;
    gdVsMem.texts.emplace_back(text, length);
    gdVsMem.decls.emplace_back(decl, decl + n + 1);
    *handle = GD_VS_HANDLE_BASE + (uint32_t)gdVsMem.texts.size() - 1;
    return GD_OK;
}

static GdResult gdVsMemDelete(GdDevice *, uint32_t) { return GD_OK; }

static GdResult gdVsMemConstant(GdDevice *, uint32_t reg, const void *data, uint32_t count)
{
    // Subtracting from 96 avoids the overflow that reg + count could have; reg 95 with count 2 is
    // refused.
    if (!data || reg >= 96 || count > 96 - reg)
        return GD_ERR_INVALIDCALL;
    memcpy(gdVsMem.vc[reg], data, (size_t)count * 16);
    for (uint32_t i = 0; i < count; i++)
        gdVsMem.vcWrites[reg + i]++;
    gdVsMem.constantCalls++;
    return GD_OK;
}

static GdResult gdVsMemPsConstant(GdDevice *, uint32_t reg, const void *data, uint32_t count)
{
    if (!data || reg >= 8 || count > 8 - reg)
        return GD_ERR_INVALIDCALL;
    memcpy(gdVsMem.pc[reg], data, (size_t)count * 16);
    return GD_OK;
}

static const GdVsPort gdVsMemPort = {gdVsMemCreate, gdVsMemDelete, gdVsMemConstant, gdVsMemPsConstant, nullptr};
static const GdVsPort *gdVsCurrent = &gdVsMemPort;

// The pointer itself is kept, so the port must outlive its use.
void gdSetVsPort(const GdVsPort *port) { gdVsCurrent = port ? port : &gdVsMemPort; }
const GdVsPort *gdVsPort() { return gdVsCurrent; }
GdVsMemory *gdVsMemory() { return &gdVsMem; }

// Handles start again from GD_VS_HANDLE_BASE afterwards; the chosen port stays.
void gdVsMemoryReset()
{
    memset(gdVsMem.vc, 0, sizeof gdVsMem.vc);
    memset(gdVsMem.pc, 0, sizeof gdVsMem.pc);
    memset(gdVsMem.vcWrites, 0, sizeof gdVsMem.vcWrites);
    gdVsMem.texts.clear();
    gdVsMem.decls.clear();
    gdVsMem.constantCalls = 0;
    gdVsMem.failCreates = 0;
}
