// t0 base texture, t1 normal map (biased), v0 lit diffuse colour,
// c0 specular colour, c1 bump light colour, c2 fade alpha.
#include "gd/vs_pstext.h"

const char *const gdPsBumpTexts[4] = {
    "ps.1.1\ntex t0\ntex t1\ntexcoord t2\ndp3_sat r1, t1_bx2, t2\nmad r0.rgb, c1, r1, v0\nmul r0.rgb, t0, r0\n"
    "mov r0.a, v0.a\n",
    "ps.1.1\ntex t0\ntex t1\ntexm3x2pad t2, t1_bx2\ntexm3x2tex t3, t1_bx2\nmad r1.rgb, t3, c1, v0\n"
    "+mov r1.a, t3.a\nmul r0.rgb, t0, r1\n+mov r0.a, v0.a\nmad r0.rgb, c0, r1.a, r0\n",
    "ps.1.1\ntex t0\ntex t1\ntexcoord t2\ndp3_sat r1, t1_bx2, t2\nmad r0.rgb, c1, r1, v0\nmul r0.rgb, t0, r0\n"
    "mul r0.a, t0, c2\n",
    "ps.1.1\ntex t0\ntex t1\ntexm3x2pad t2, t1_bx2\ntexm3x2tex t3, t1_bx2\nmad r1.rgb, t3, c1, v0\n"
    "+mov r1.a, t3.a\nmul r0.rgb, t0, r1\n+mul r0.a, t0, c2.a\nmad r0.rgb, c0, r1.a, r0\n",
};
