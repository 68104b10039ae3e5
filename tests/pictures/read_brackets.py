"""Reads labelled-bracket trees, one a line on standard input, with NLTK's
tree reader, and prints for each tree its labels (top down, left to right)
on one line and its leaves on the next, each list joined by U+001F."""
import re
import sys

from nltk import Tree

LEAF = r"(?:\\.|[^\s\[\]\\])+"


def unescape(text):
    return re.sub(r"\\(.)", r"\1", text)


def labels(tree):
    found = [tree.label()]
    for child in tree:
        if isinstance(child, Tree):
            found += labels(child)
    return found


for line in sys.stdin.read().split("\n"):
    if line:
        tree = Tree.fromstring(line, brackets="[]", leaf_pattern=LEAF, read_leaf=unescape)
        print("\x1f".join(labels(tree)))
        print("\x1f".join(tree.leaves()))
