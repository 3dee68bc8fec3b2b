"""Runs kelvane-geometry-export and reads its raw geometry dump back.

The dump is a 96-byte text header and then one byte per voxel, x fastest,
then y, then z. The object is 30 x 20 x 10 voxels at 10 voxels per mm with
a block of gray 100 over x 5..14, y 2..5, z 1..2, and an ellipsoid (150)
and a cone (200) painted over vacuum (255) around it.

usage: check_geometry_export.py PROGRAM FOLDER
"""
import os
import subprocess
import sys

NX, NY, NZ = 30, 20, 10
BLOCK = (range(5, 15), range(2, 6), range(1, 3))


def fail(text):
    print("check_geometry_export: " + text)
    sys.exit(1)


def main():
    program, folder = sys.argv[1], sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    subprocess.run([program, folder], check=True)
    with open(os.path.join(folder, "object.xdr"), "rb") as f:
        data = f.read()

    header = ("header= 96, x= %10d, y= %10d, z= %10d, res= %12.4f voxel/mm,  end-header"
              % (NX, NY, NZ, 10.0)).encode("ascii")
    if len(header) != 96:
        fail("the expected header is not 96 bytes")
    if data[:96] != header:
        fail("header %r" % data[:96])
    if len(data) != 96 + NX * NY * NZ:
        fail("%d bytes, not %d" % (len(data), 96 + NX * NY * NZ))

    seen = set()
    for z in range(NZ):
        for y in range(NY):
            for x in range(NX):
                v = data[96 + x + NX * (y + NY * z)]
                seen.add(v)
                inside = x in BLOCK[0] and y in BLOCK[1] and z in BLOCK[2]
                if inside != (v == 100):
                    fail("voxel (%d, %d, %d) is %d" % (x, y, z, v))
    if seen != {100, 150, 200, 255}:
        fail("gray levels %s" % sorted(seen))
    print("check_geometry_export: header, size and voxel order as expected")


main()
